// A page's address: the game's options are read, anybody else's parameters are passed over alone.

#include "platform/app/addressOptions.hpp"

#include <gtest/gtest.h>

using namespace platform;

TEST(AddressOptions, TheGamesOptionsReadAsTheCommandLine) {
    // A bare name such as autoplay, with no equals sign, switches its option on.
    const AddressOptions read = optionsFromAddress("autoplay&seed=5&scene=GameScene");
    ASSERT_TRUE(read.error.empty()) << read.error;
    EXPECT_TRUE(read.options.autoplay);
    EXPECT_EQ(read.options.seed, 5u);
    EXPECT_EQ(read.options.scene, "GameScene");
    EXPECT_TRUE(read.passedOver.empty());
}

TEST(AddressOptions, OtherParametersArePassedOverWithoutCostingTheGamesOnes) {
    // The %4d is the hexadecimal code of M, so the scene reads HomeMScene. The empty piece between
    // the two ampersands is dropped without a report, while a foreign name with no value is still
    // listed.
    const AddressOptions read =
        optionsFromAddress("utm_source=news&seed=7&fbclid=Ab%20C&&utm_medium&scene=Home%4dScene");
    ASSERT_TRUE(read.error.empty()) << read.error;
    EXPECT_EQ(read.options.seed, 7u);
    EXPECT_EQ(read.options.scene, "HomeMScene");
    EXPECT_EQ(read.passedOver, (std::vector<std::string>{"utm_source", "fbclid", "utm_medium"}));
}

TEST(AddressOptions, EmptyAndForeignOnlyAddressesGiveTheDefaults) {
    for (const char* query : {"", "&&", "utm_source=x", "ref=%zz"}) {
        const AddressOptions read = optionsFromAddress(query);
        EXPECT_TRUE(read.error.empty()) << query << ": " << read.error;
        EXPECT_FALSE(read.options.autoplay) << query;
        EXPECT_FALSE(read.options.seed) << query;
        EXPECT_TRUE(read.options.scene.empty()) << query;
    }
    // A broken escape in a foreign parameter is no error. A name that cannot be decoded is
    // reported as it was written, here a%2.
    EXPECT_EQ(optionsFromAddress("ref=%zz&a%2").passedOver, (std::vector<std::string>{"ref", "a%2"}));
}

TEST(AddressOptions, AMalformedValueOfTheGamesIsOneErrorAndNoneOfThemIsTaken) {
    // The autoplay before the bad seed is well formed, yet it is not taken either: the game's
    // options apply together or not at all. The foreign names are still reported.
    const AddressOptions read = optionsFromAddress("utm_source=x&autoplay&seed=ten");
    EXPECT_NE(read.error.find("--seed"), std::string::npos) << read.error;
    EXPECT_FALSE(read.options.autoplay);
    EXPECT_EQ(read.passedOver, (std::vector<std::string>{"utm_source"}));
}

TEST(AddressOptions, ValuesAreDecodedOneByOneSoAnEncodedAmpersandStaysInItsValue) {
    // The query is split at its ampersands before anything is decoded. Decoding first would turn
    // %26 into a separator and cut the scene down to A. The plus sign stands for a space.
    const AddressOptions read = optionsFromAddress("scene=A%26B+C&seed=1");
    ASSERT_TRUE(read.error.empty()) << read.error;
    EXPECT_EQ(read.options.scene, "A&B C");
    EXPECT_EQ(read.options.seed, 1u);
}
