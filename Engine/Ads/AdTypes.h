#pragma once
// Small value types of the advertising SDK: requests, errors, rewards, sizes,
// and the fill-mode setting that decides what the simulated network answers.

#include <optional>
#include <string>
#include <string_view>

namespace Engine::Advertising {

// A request carries no options (targeting, keywords...): build a fresh one per load.
struct AdRequest {};

// An error from the network or from showing an ad. ToString() is its text form.
struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }

    static constexpr int kInternalError = 0;
    static constexpr int kNetworkError = 2;
    static constexpr int kAlreadyShowing = 5;
    static constexpr int kFailedToOpen = 6;
};

// What the user earned by watching a rewarded ad (the game may ignore it).
struct Reward {
    int amount = 0;
    std::string type;
};

// The standard banner: 320 x 50 density-independent pixels.
enum class AdSize { Banner };
enum class AdPosition { Top };

enum class AdFormat { Interstitial, Rewarded, Banner };

// What the simulated network answers:
//   Fill     every load succeeds and every show opens;
//   NoFill   every load fails with no ad and no error object;
//   Error    every load fails with an error object;
//   FailOpen loads succeed, but every show fails to open.
enum class FillMode { Fill, NoFill, Error, FailOpen };

std::optional<FillMode> ParseFillMode(std::string_view text);  // "fill", "nofill", "error", "fail-open"
const char* FillModeName(FillMode mode);

// The full-screen ad being shown, and the state of the newest banner view.
enum class ShownAd { None, Interstitial, Rewarded };
enum class BannerState { None, Loading, Shown, Hidden };
const char* ShownAdName(ShownAd shown);          // "none", "interstitial", "rewarded"
const char* BannerStateName(BannerState state);  // "none", "loading", "shown", "hidden"

}  // namespace Engine::Advertising
