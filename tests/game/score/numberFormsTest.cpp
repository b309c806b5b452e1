/*
 * Runs a table of amounts through the short and the long number form and compares the exact
 * strings.
 */
#include "game/score/numberForms.hpp"

#include <gtest/gtest.h>

TEST(NumberForms, ShortFormRoundsDownAndLongFormGroupsThousands) {
    struct Case {
        int amount;
        const char* shortForm;
        const char* longForm;
    };
    // The short form cuts after one decimal: 1999 gives 1.9K, not 2K, and 1000 drops its .0.
    const Case cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1K", "1,000"},
        {1500, "1.5K", "1,500"},
        {1999, "1.9K", "1,999"},
        {12345, "12.3K", "12,345"},
        {99999, "99.9K", "99,999"},
        {999999, "999.9K", "999,999"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::shortThousandsForm(c.amount), c.shortForm) << c.amount;
        EXPECT_EQ(game::thousandsForm(c.amount), c.longForm) << c.amount;
    }
}
