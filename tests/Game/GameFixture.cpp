/*
 * Builds the options a test boots the game with, then boots it and sends taps through its input
 * system; the fixture's references point into the services it owns, so those are created first.
 */
#include "tests/Game/GameFixture.h"

#include "Engine/Ads/AdTypes.h"
#include "Engine/UI/UiRect.h"

namespace GameTest {

Engine::ServicesOptions TestOptions(bool withAds) {
    Engine::Log::SetEcho(false);
    Engine::Log::Clear();
    Engine::ServicesOptions options;
    options.locale = "C";
    options.clock = At("2026-12-23T10:00:00Z");
    options.store = std::make_unique<RecordingStore>();
    if (withAds) options.ads = Engine::Advertising::FillMode::Fill;
    return options;
}

GameFixture::GameFixture(bool withAds)
    : services(Game::Boot(TestOptions(withAds))),
      store(static_cast<RecordingStore&>(services->store)),
      runtime(services->runtime),
      input(services->input) {
    Game::Timestamp::ResetCaches();
}

void GameFixture::Tap(Engine::SceneObject& object) {
    auto* rect = object.GetComponent<Engine::UiRect>();
    ASSERT_NE(rect, nullptr) << object.Name() << " has no UiRect";
    input.Tap(0, rect->CanvasRect().Center());
    // Runs the frame that delivers the tap, so its direct effects are there on return.
    Frames(1);
}

}  // namespace GameTest
