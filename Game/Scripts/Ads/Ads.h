#pragma once
// Ads: the four ad-unit identifiers of the game's advertising account.
//
// They are constants for the game code. Each can be replaced at launch by an
// environment variable (a different account, a test unit), read once when the
// program starts:
//   DUCKHOUSE_AD_BANNER_ID, DUCKHOUSE_AD_INTERSTITIAL_ID,
//   DUCKHOUSE_AD_REWARDED_5_COINS_ID, DUCKHOUSE_AD_REWARDED_X2_COINS_ID
// A value that is empty, longer than kMaxIdLength or holds anything but
// printable ASCII without spaces is ignored and the default is kept.
// NOTE: ad-unit identifiers are public identifiers, not secrets.

#include <cstddef>
#include <string>
#include <string_view>

namespace Game {

class Ads {
public:
    static const std::string BANNER_ID;
    static const std::string INTERSTITIAL_ID;
    static const std::string REWARDED_5_COINS_ID;
    static const std::string REWARDED_X2_COINS_ID;

    static constexpr std::string_view kDefaultBannerId = "duckhouse-home-banner";
    static constexpr std::string_view kDefaultInterstitialId = "duckhouse-interstitial";
    static constexpr std::string_view kDefaultRewarded5CoinsId = "duckhouse-rewarded-5-coins";
    static constexpr std::string_view kDefaultRewardedX2CoinsId = "duckhouse-rewarded-x2-coins";
    static constexpr size_t kMaxIdLength = 128;

    // `value` if it is a usable identifier, else `fallback`.
    static std::string Choose(const char* value, std::string_view fallback);
    // The environment variable `name` if set and usable, else `fallback`.
    static std::string Setting(const char* name, std::string_view fallback);
};

}  // namespace Game
