// Scenes 1 to 3: the mini-games, as minimal scenes for now: each holds its ad
// component on the object "Ads", a way home through it, a title and a "coming
// soon" note, a camera and the sound service. The mini-game issue builds the
// real scenes around these pieces. Scene 4, the world, is in WorldScene.cpp.

#include <functional>
#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/Graphics/MeshRenderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Game/Assets/Icons.h"
#include "Game/Scenes/Scenes.h"
#include "Game/Scenes/SoundObject.h"
#include "Game/Scenes/UiKit.h"
#include "Game/Scripts/Ads/AdsGame1.h"
#include "Game/Scripts/Ads/AdsGame2.h"
#include "Game/Scripts/Ads/AdsGame3.h"
#include "Game/Scripts/Click.h"

namespace Game {

using Engine::Ref;
using Engine::SceneObject;
using namespace UiKit;

namespace {

// STAND-IN until the mini-game managers exist: no play is ever made here, so
// the score the doubling button hands over is 0 (the reward is score / 5).
constexpr int kStandInScore = 0;

void OnClick(SceneObject& button, std::function<void()> fn) {
    if (auto* b = button.GetComponent<Engine::Button>()) b->onClick.Add(std::move(fn));
}

// Camera, sound service and a canvas with the title and the note; returns the canvas.
SceneObject& BuildFrame(const std::string& scene, const std::string& title, glm::vec4 color) {
    Art::InstallIcons();  // a scenario or --scene may start here
    SceneObject& camera = Engine::Scene::Create("MainCamera");
    camera.transform.localPosition = {0.0f, 2.0f, -6.0f};
    camera.AddComponent<Engine::Camera>();
    BuildSoundObject();
    SceneObject& canvas = Canvas(scene + "Canvas");
    SceneObject& panel = Panel(canvas, scene + "Panel", {{0, -80}, {900, 700}}, Palette::kCream, true, 48.0f);
    Panel(panel, scene + "Band", {{0, -250}, {900, 20}}, color, false, 0.0f);
    Label(panel, scene + "Title", title, {{0, -150}, {800, 110}}, 80.0f);
    Label(panel, "ComingSoon", "Coming soon!", {{0, 10}, {800, 80}}, 56.0f);
    return canvas;
}

SceneObject& HomeButton(SceneObject& canvas) {
    SceneObject& button =
        ButtonObject(canvas, "HomeButton", {{110, 130}, {170, 170}, {0.0f, 0.0f}}, Palette::kMint, "home");
    button.AddComponent<Click>();
    return button;
}

// A mini-game: its ad component with the doubling button and the reward label.
template <typename AdsGame>
void BuildMiniGame(const std::string& scene, const std::string& title, glm::vec4 color) {
    SceneObject& canvas = BuildFrame(scene, title, color);
    SceneObject& homeButton = HomeButton(canvas);
    Engine::Text& reward = Label(canvas, "TextRewardCoins", "Reward: 0", {{0, 450}, {800, 90}}, 60.0f);
    SceneObject& x2 = ButtonObject(canvas, "X2RewardButton", {{0, 650}, {520, 200}}, Palette::kLemon, "video",
                                   "Double the reward");

    SceneObject& ads = Engine::Scene::Create("Ads");
    auto& component = ads.AddComponent<AdsGame>();
    component.buttonRewardedX2Coins = &x2;
    component.textRewardCoins = &reward.Owner();
    x2.SetActive(false);  // the ad component shows it once the ad can be shown

    Ref<AdsGame> ref(component);
    // STAND-IN for the manager's ShowX2Reward: hands over the reward, then asks for the ad.
    OnClick(x2, [ref] {
        if (AdsGame* a = ref.Get()) {
            a->gameCoins = kStandInScore / 5;
            a->ShowRewardedX2Coins();
        }
    });
    OnClick(homeButton, [ref] {
        if (AdsGame* a = ref.Get()) a->ShowInterstitial();
    });
}

}  // namespace

void RegisterPlayScenes(Engine::Runtime& runtime, const SceneSettings&) {
    runtime.RegisterScene(1, "Game1", [] { BuildMiniGame<AdsGame1>("Game1", "Catch", Palette::kLilac); });
    runtime.RegisterScene(2, "Game2", [] { BuildMiniGame<AdsGame2>("Game2", "Blaster", Palette::kRose); });
    runtime.RegisterScene(3, "Game3", [] { BuildMiniGame<AdsGame3>("Game3", "Runner", Palette::kSky); });
    runtime.RegisterScene(4, "World", [] { BuildWorldScene(); });
}

}  // namespace Game
