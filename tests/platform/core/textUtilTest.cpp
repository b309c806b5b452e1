/*
 * Checks the small text helpers for trimming, key validity and quoting, each against empty input
 * as well as ordinary text.
 */
#include "platform/core/textUtil.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(TextUtil, TrimDropsSpacesTabsAndCarriageReturnsAtTheEndsOnly) {
    const struct {
        const char* text;
        const char* trimmed;
    } cases[] = {
        {"", ""},
        {" \t\r ", ""},
        {"key", "key"},
        {"  a = b \r", "a = b"},
        {"\tvalue with  inner spaces\t", "value with  inner spaces"},
        {"\nkept\n", "\nkept\n"}, // a line never holds '\n'; it is no space of ours
    };
    for (const auto& c : cases)
        EXPECT_EQ(trim(c.text), c.trimmed) << '[' << c.text << ']';
}

TEST(TextUtil, KeysAreAsciiLettersDigitsUnderscoresDotsAndDashes) {
    for (const char* key : {"a", "store_page_url", "Remote.Key-2", "0"})
        EXPECT_TRUE(isValidKey(key)) << key;
    // The Cyrillic key consists of letters, but not ASCII ones, so a check that accepts letters of
    // other alphabets would fail here. The empty key is refused as well.
    for (const char* key : {"", "a b", "a=b", "ключ", "a\tb", "a/b"})
        EXPECT_FALSE(isValidKey(key)) << key;
}

TEST(TextUtil, InQuotesWrapsInSingleQuotes) {
    EXPECT_EQ(inQuotes("--frames"), "'--frames'");
    EXPECT_EQ(inQuotes(""), "''");
}

} // namespace
