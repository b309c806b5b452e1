// Version numbers compare part by part as whole numbers.

#include "game/services/dottedVersion.hpp"

#include <gtest/gtest.h>

using game::DottedVersion;

namespace {

TEST(DottedVersion, ComparesPartByPartAsWholeNumbers) {
    struct Case {
        const char* older;
        const char* newer;
    };
    // As text "1.10" sorts before "1.9" and "10.0" before "2.0", so these pairs fail if the parts
    // are compared as strings. "1.4" is older than "1.4.1" because its missing third part counts
    // as 0.
    for (const Case& c : {Case{"1.4", "1.5"}, Case{"1.9", "1.10"}, Case{"1.4.0", "1.4.1"},
                          Case{"1.4", "1.4.1"}, Case{"1", "2.0"}, Case{"0.9.9", "1"}, Case{"2.0", "10.0"}}) {
        const auto older = DottedVersion::parse(c.older);
        const auto newer = DottedVersion::parse(c.newer);
        // Ends the test on a refused text, since the next lines dereference both results.
        ASSERT_TRUE(older && newer) << c.older << " / " << c.newer;
        EXPECT_LT(*older, *newer) << c.older << " < " << c.newer;
        EXPECT_GT(*newer, *older) << c.newer << " > " << c.older;
    }
}

TEST(DottedVersion, MissingPartsAndLeadingZerosCountAsTheSameVersion) {
    // "1.04" equals "1.4" because 04 reads as the number 4.
    for (auto [a, b] : {std::pair{"1.4", "1.4.0"}, std::pair{"1.4", "1.4"}, std::pair{"1.04", "1.4"},
                        std::pair{"2", "2.0.0"}})
        EXPECT_EQ(*DottedVersion::parse(a), *DottedVersion::parse(b)) << a << " == " << b;
}

TEST(DottedVersion, RefusesAnythingButDigitsJoinedBySingleDots) {
    // The last text is all digits and one dot, but its first part is too large for a 64-bit
    // integer, so it must be refused, not wrapped round.
    for (const char* text : {"", ".", "1.", ".1", "1..4", "1.4a", "v1.4", " 1.4", "1.4 ", "1,4", "-1.4", "+1",
                             "1.4-beta", "99999999999999999999.1"})
        EXPECT_FALSE(DottedVersion::parse(text)) << "'" << text << "'";
}

} // namespace
