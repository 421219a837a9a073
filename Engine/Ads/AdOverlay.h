#pragma once
// AdOverlay: what the advertising SDK has on screen, for the renderer.
// Ads are the game's own house ads: a full-screen card promoting a part of the
// game, and a banner strip at the top. Nothing leaves the machine.
//
// Layout is on the UI canvas (1080 x 1920, origin top-left, y down). The card
// covers the whole canvas and takes every tap while it is shown; the close
// button sits at the top-right. The banner strip spans the top edge and takes
// no taps (touches go through to the game).

#include <string>
#include <string_view>

namespace Engine::Advertising {

struct AdOverlay {
    enum class Promo { MiniGames, Wardrobe, World };

    // One house ad's content, given by the game (AdService::SetPromos).
    struct PromoText {
        Promo kind = Promo::MiniGames;  // picks the card's colour and icon
        std::string title, body, strip;
    };

    struct Card {
        bool shown = false;
        bool rewarded = false;  // else an interstitial
        Promo promo = Promo::MiniGames;
        std::string_view title;
        std::string_view body;
        std::string_view badge;  // "Ad" or "Rewarded ad"
        // Seconds of game time left on the countdown. An interstitial can be
        // closed once it reaches 0; a rewarded ad can be closed at once, and
        // earns its reward when it reaches 0.
        float countdown = 0.0f;
        bool canClose = false;
        bool rewardEarned = false;
    };

    struct Strip {
        bool shown = false;
        std::string_view text;
    };

    Card card;
    Strip banner;  // the newest banner view, if loaded and not hidden

    static constexpr float kBannerHeight = 168.75f;  // 320 x 50 scaled to the canvas width
    static constexpr float kCloseX = 930.0f, kCloseY = 40.0f, kCloseSize = 110.0f;  // close button square
};

}  // namespace Engine::Advertising
