#include "Game/Boot.h"

#include <set>

#include "Engine/Ads/AdService.h"
#include "Engine/Core/FramePacing.h"
#include "Game/Assets/SoundClips.h"
#include "Game/Scenes/BackKey.h"
#include "Game/Scripts/EventBus.h"

namespace Game {

namespace {
std::vector<Engine::Advertising::AdOverlay::PromoText> Promos() {
    using Promo = Engine::Advertising::AdOverlay::Promo;
    return {
        {Promo::MiniGames, "Play for coins",
         "Three mini-games: hit the targets, hold off the chickens, run and jump. Every play earns coins!",
         "Duck House: play a mini-game for coins!"},
        {Promo::Wardrobe, "Dress up your duck",
         "Clothes, glasses, hats and bags in the shop, and twenty wallpapers for the room.",
         "Duck House: new outfits in the shop!"},
        {Promo::World, "Take a walk",
         "Step out of the house and explore the world around it. Pick things up and throw them!",
         "Duck House: take your duck for a walk!"},
    };
}
}  // namespace

std::unique_ptr<Engine::Services> Boot(Engine::ServicesOptions options, const SceneSettings& settings) {
    EventBus::ClearAll();         // the hub is static: a new game starts with no subscriber
    SoundClips::StartBuilding();  // on a worker, while the scene and the window are made
    auto services = std::make_unique<Engine::Services>(std::move(options));
    Engine::Services& s = *services;
    RegisterScenes(s.runtime, settings);
    // Only the home (scene 0) rests when idle; the mini-games and the world are played
    // and always draw at the full rate.
    std::set<int> played;
    for (int i = 1; s.runtime.FindScene(i); ++i) played.insert(i);
    Engine::FrameActivity::SetPlayScenes(std::move(played));
    s.input.SetBackHandler([&s] { GoBack(s.runtime, s.input); });
    if (s.Ads()) s.Ads()->SetPromos(Promos());
    return services;
}

}  // namespace Game
