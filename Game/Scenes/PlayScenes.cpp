// Scenes 1 to 4: the three mini-games (built in Game1Scene.cpp to
// Game3Scene.cpp) and the world, still a minimal scene: its ad component on
// the object "Ads", a way home through it, a title and a "coming soon" note,
// a camera and the sound service. The world issue builds the real scene.

#include <functional>
#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/Graphics/MeshRenderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Game/Assets/Icons.h"
#include "Game/Scenes/MiniGameKit.h"
#include "Game/Scenes/Scenes.h"
#include "Game/Scenes/SoundObject.h"
#include "Game/Scenes/UiKit.h"
#include "Game/Scripts/Ads/AdsWorld.h"
#include "Game/Scripts/Click.h"
#include "Game/Scripts/World.h"

namespace Game {

using Engine::Ref;
using Engine::SceneObject;
using namespace UiKit;

namespace {

void BuildWorld() {
    Art::InstallIcons();  // a scenario or --scene may start here
    SceneObject& camera = Engine::Scene::Create("MainCamera");
    camera.transform.localPosition = {0.0f, 2.0f, -6.0f};
    camera.AddComponent<Engine::Camera>();
    BuildSoundObject();
    SceneObject& canvas = Canvas("WorldCanvas");
    SceneObject& panel = Panel(canvas, "WorldPanel", {{0, -80}, {900, 700}}, Palette::kCream, true, 48.0f);
    Panel(panel, "WorldBand", {{0, -250}, {900, 20}}, Palette::kMint, false, 0.0f);
    Label(panel, "WorldTitle", "Walk outside", {{0, -150}, {800, 110}}, 80.0f);
    Label(panel, "ComingSoon", "Coming soon!", {{0, 10}, {800, 80}}, 56.0f);
    SceneObject& homeButton =
        ButtonObject(canvas, "HomeButton", {{110, 130}, {170, 170}, {0.0f, 0.0f}}, Palette::kMint, "home");
    homeButton.AddComponent<Click>();

    SceneObject& ads = Engine::Scene::Create("Ads");
    auto& adsWorld = ads.AddComponent<AdsWorld>();
    auto& world = ads.AddComponent<World>();
    Ref<AdsWorld> adsRef(adsWorld);
    Ref<World> worldRef(world);
    MiniGameKit::OnClick(homeButton, [adsRef, worldRef] {
        if (World* w = worldRef.Get()) w->DestroyBanner();
        if (AdsWorld* a = adsRef.Get()) a->ShowInterstitial();
    });
}

}  // namespace

void RegisterPlayScenes(Engine::Runtime& runtime, const SceneSettings&) {
    runtime.RegisterScene(1, "Game1", [] { BuildGame1Scene(); });
    runtime.RegisterScene(2, "Game2", [] { BuildGame2Scene(); });
    runtime.RegisterScene(3, "Game3", [] { BuildGame3Scene(); });
    runtime.RegisterScene(4, "World", [] { BuildWorld(); });
}

}  // namespace Game
