#pragma once
// Pieces of the home scene builder shared between its files.

#include <array>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Game/Assets/Art.h"

namespace Game {

enum class Currency { Free, Coin, Diamond };

struct ItemPrice {
    int amount = 0;
    Currency currency = Currency::Free;
};

// Index 0 is item 1 (owned from the start: no price).
struct HomePrices {
    std::array<ItemPrice, 7> food;
    std::array<ItemPrice, 20> cloth;
    std::array<ItemPrice, 8> glasses;
    std::array<ItemPrice, 5> hat;
    std::array<ItemPrice, 6> bag;
    std::array<ItemPrice, 20> wall;
};
const HomePrices& Prices();

// What the builder functions hand each other while building (raw pointers
// live only during the build).
struct HomeObjects {
    Engine::SceneObject* canvas = nullptr;
    Engine::SceneObject* hud = nullptr;
    Engine::SceneObject* house = nullptr;
    Engine::SceneObject* walls = nullptr;
    Engine::SceneObject* duck = nullptr;
    Art::DuckParts duckParts;
    Engine::SceneObject* coinCounter = nullptr;
    Engine::SceneObject* diamondCounter = nullptr;
    std::array<Engine::SceneObject*, 5> mainButtons{};  // Shop, Game, Food, Wash, Sleep
    std::array<Engine::SceneObject*, 7> foodButtons{};
    Engine::SceneObject* foodDialog = nullptr;
    Engine::SceneObject* closeFoodDialog = nullptr;
    Engine::SceneObject* gameDialog = nullptr;
    Engine::SceneObject* closeGameDialog = nullptr;
    Engine::SceneObject* worldButton = nullptr;
    Engine::SceneObject* shopDialog = nullptr;
    Engine::SceneObject* presentController = nullptr;
    // Every dialog (full-screen or not) that the banner should make room for.
    std::vector<Engine::SceneObject*> dialogs;
};

void BuildHomeShop(Engine::SceneObject& canvas, HomeObjects& home);
void BuildHomePresent(Engine::SceneObject& canvas, HomeObjects& home);
void BuildDevPanel(Engine::SceneObject& canvas, HomeObjects& home);
// Opening and closing buttons, hit blockers and click sounds.
void WireHomeDialogs(HomeObjects& home);
// The home scene's ad placements: the ad component, the rewarded-coins button,
// the world button's interstitial and the banner views.
void BuildHomeAds(Engine::SceneObject& canvas, HomeObjects& home);

}  // namespace Game
