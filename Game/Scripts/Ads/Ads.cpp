/*
 * Fills the ad-unit identifiers during static initialisation, passing each environment value
 * through one check and falling back to a built-in default, so static initialisers in other source
 * files cannot rely on these strings being built yet.
 */
#include "Game/Scripts/Ads/Ads.h"

#include <cstdlib>
#include <cstring>

namespace Game {

std::string Ads::Choose(const char* value, std::string_view fallback) {
    if (!value) return std::string(fallback);
    const size_t length = std::strlen(value);
    // A length of exactly 128 is accepted; 129 falls back whole, since a value is not truncated.
    if (length == 0 || length > kMaxIdLength) return std::string(fallback);
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        // The upper bound also catches the bytes of multi-byte UTF-8 characters; "my unit" falls
        // back at its third character.
        if (c <= 0x20 || c >= 0x7f) return std::string(fallback);
    }
    return std::string(value, length);
}

std::string Ads::Setting(const char* name, std::string_view fallback) {
    // NOTE: read during static initialisation, before any thread starts.
    return Choose(std::getenv(name), fallback);  // NOLINT(concurrency-mt-unsafe)
}

const std::string Ads::BANNER_ID = Ads::Setting("DUCKHOUSE_AD_BANNER_ID", Ads::kDefaultBannerId);
const std::string Ads::INTERSTITIAL_ID =
    Ads::Setting("DUCKHOUSE_AD_INTERSTITIAL_ID", Ads::kDefaultInterstitialId);
const std::string Ads::REWARDED_5_COINS_ID =
    Ads::Setting("DUCKHOUSE_AD_REWARDED_5_COINS_ID", Ads::kDefaultRewarded5CoinsId);
const std::string Ads::REWARDED_X2_COINS_ID =
    Ads::Setting("DUCKHOUSE_AD_REWARDED_X2_COINS_ID", Ads::kDefaultRewardedX2CoinsId);

}  // namespace Game
