#pragma once
// What the three mini-game scenes share: the camera and light, the three
// views (menu with the difficulty buttons, play view with the score, finish
// view with the reward, the doubling button and the restart), the way home,
// and the wiring of a manager and its ad component to them.

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Game/Scripts/Click.h"

namespace Game::MiniGameKit {

struct Look {
    std::string scene;  // "Game1"...
    std::string title;
    std::string hint;
    glm::vec4 color;  // the menu's buttons and bands
};

// Raw pointers live only while the scene is built.
struct Views {
    Engine::SceneObject* canvas = nullptr;
    Engine::SceneObject* menu = nullptr;
    Engine::SceneObject* game = nullptr;
    Engine::SceneObject* finish = nullptr;
    Engine::Text* score = nullptr;
    Engine::Text* reward = nullptr;
    Engine::SceneObject* restart = nullptr;
    Engine::SceneObject* x2 = nullptr;
    Engine::SceneObject* textRewardCoins = nullptr;
    Engine::SceneObject* home = nullptr;
    std::array<Engine::SceneObject*, 3> difficulties{};
};

Engine::SceneObject& CameraAt(glm::vec3 position, float pitch, float fieldOfView, glm::vec4 sky);
void Sun(glm::vec3 euler, float shadowStrength);
Views BuildViews(const Look& look);
void OnClick(Engine::SceneObject& button, std::function<void()> fn);
// A short burst of `count` particles in `color` that removes itself.
Engine::Template Burst(const std::string& name, glm::vec4 color, int count, float speed, float size);

// The manager object (named and tagged `managerName`), the "Ads" object, the
// difficulty buttons 1..3 and the finish view's controls, bound to them.
template <typename Manager, typename AdsGame, typename Difficulty>
Manager& Wire(const Views& v, const std::string& managerName) {
    Engine::SceneObject& object = Engine::Scene::Create(managerName);
    object.SetTag(managerName);
    Manager& manager = object.AddComponent<Manager>();
    manager.menuContainer = v.menu;
    manager.gameContainer = v.game;
    manager.finishContainer = v.finish;
    manager.gameScoreText = v.score;
    manager.finishRewardText = v.reward;

    Engine::SceneObject& adsObject = Engine::Scene::Create("Ads");
    AdsGame& ads = adsObject.AddComponent<AdsGame>();
    ads.buttonRewardedX2Coins = v.x2;
    ads.textRewardCoins = v.textRewardCoins;

    for (int i = 0; i < 3; ++i)
        v.difficulties[static_cast<size_t>(i)]->AddComponent<Difficulty>().difficulty = i + 1;

    Engine::Ref<Manager> managerRef(manager);
    Engine::Ref<AdsGame> adsRef(ads);
    OnClick(*v.restart, [managerRef] {
        if (Manager* m = managerRef.Get()) m->RestartGame();
    });
    OnClick(*v.x2, [managerRef] {
        if (Manager* m = managerRef.Get()) m->ShowX2Reward();
    });
    OnClick(*v.home, [adsRef] {
        if (AdsGame* a = adsRef.Get()) a->ShowInterstitial();
    });
    return manager;
}

}  // namespace Game::MiniGameKit
