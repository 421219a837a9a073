// Ads: the ad-unit identifiers and the check on values given from outside.

#include <gtest/gtest.h>

#include <string>

#include "Game/Scripts/Ads/Ads.h"

namespace {

using Game::Ads;

TEST(AdsTest, TheFourIdentifiersAreSetAndDistinct) {
    const std::string ids[] = {Ads::BANNER_ID, Ads::INTERSTITIAL_ID, Ads::REWARDED_5_COINS_ID,
                               Ads::REWARDED_X2_COINS_ID};
    // The loop runs before the pairs are compared, so a missing identifier shows up as empty and
    // not only as a clash with another.
    for (const std::string& id : ids) EXPECT_FALSE(id.empty());
    // Each pair is compared once because j starts at i + 1; four identifiers give 3 + 2 + 1 = 6
    // comparisons.
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = i + 1; j < 4; ++j) EXPECT_NE(ids[i], ids[j]);
}

// Both pointers are borrowed, and value may be null, so any text they point to has to outlive the
// whole test run.
struct ChooseCase {
    const char* value;
    const char* expected;
};

class AdsChooseTest : public ::testing::TestWithParam<ChooseCase> {};

TEST_P(AdsChooseTest, UsableValuesReplaceTheDefaultOthersAreIgnored) {
    EXPECT_EQ(Ads::Choose(GetParam().value, "default-unit"), GetParam().expected);
}

// These two strings sit on either side of the limit: kMaxIdLength characters are still accepted,
// one more brings back the default. They have static lifetime because the cases below keep only
// their c_str() pointers.
const std::string kLongest(Ads::kMaxIdLength, 'a');
const std::string kTooLong(Ads::kMaxIdLength + 1, 'a');

// The last three cases are short enough but hold a space, a newline and two non-ASCII bytes, and
// each of them must yield the default. The accepted values are expected back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Values, AdsChooseTest,
    ::testing::Values(ChooseCase{nullptr, "default-unit"}, ChooseCase{"", "default-unit"},
                      ChooseCase{"house/unit-2", "house/unit-2"},
                      ChooseCase{kLongest.c_str(), kLongest.c_str()},
                      ChooseCase{kTooLong.c_str(), "default-unit"}, ChooseCase{"two words", "default-unit"},
                      ChooseCase{"line\nbreak", "default-unit"}, ChooseCase{"caf\xc3\xa9", "default-unit"}));

}  // namespace
