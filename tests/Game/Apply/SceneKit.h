/*
 * Builds the little scenes the tests tap and inspect. Loose helpers make a canvas, UI objects and
 * named textures; BuildWardrobe combines the texture helpers with a duck, a house and their
 * changers, and returns a Wardrobe with pointers to everything it made. Creation belongs inside
 * the caller's build scope, and the runtime must outlive the returned pointers. Tests then read
 * results through BodyTexture, WallTexture and Worn, which look at the scene objects themselves
 * and not at the stored ids.
 */
#pragma once
// Small hand-built scenes for the wardrobe, currency and present tests: a
// canvas with buttons, and a duck wearing the four wardrobe changers.

#include <array>
#include <memory>
#include <string>

#include "Engine/Animation/AnimationGraph.h"
#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Graphics/MeshRenderer.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UiRect.h"
#include "Game/Scripts/Changer/BagChanger.h"
#include "Game/Scripts/Changer/ClothChanger.h"
#include "Game/Scripts/Changer/GlassesChanger.h"
#include "Game/Scripts/Changer/HatChanger.h"
#include "Game/Scripts/Changer/Room1WallChanger.h"
#include "Game/Scripts/Duck.h"

namespace GameTest::Kit {

// Serves as the parent for UiObject, either directly or through a dialog placed between the canvas
// and its items.
inline Engine::SceneObject& Canvas(Engine::Runtime& rt) {
    auto& canvas = rt.CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    return canvas;
}

// A UI object with a rect (and a button unless `button` is false).
inline Engine::SceneObject& UiObject(Engine::Runtime& rt, Engine::SceneObject& parent, std::string name,
                                     glm::vec2 position = {0, 0}, glm::vec2 size = {200, 100},
                                     bool button = true) {
    auto& o = rt.CreateObject(std::move(name), &parent);
    auto& rect = o.AddComponent<Engine::UiRect>();
    rect.position = position;
    rect.size = size;
    // Pass false for containers such as a dialog, so that only the objects inside them carry a
    // button.
    if (button) o.AddComponent<Engine::Button>();
    return o;
}

// Each call makes a new texture object, so two textures of the same name are still distinct; the
// name is there to tell them apart when debugging.
inline Engine::TextureRef MakeTexture(std::string name) {
    auto t = std::make_shared<Engine::Texture>();
    t->name = std::move(name);
    return t;
}

// 20 distinct textures, index 0 is item 1.
inline std::array<Engine::TextureRef, 20> Textures(const std::string& prefix) {
    std::array<Engine::TextureRef, 20> out;
    // Names count from 1 while slots count from 0: with prefix "cloth", slot 0 holds "cloth1" and
    // slot 19 holds "cloth20".
    for (int i = 0; i < 20; ++i) out[static_cast<size_t>(i)] = MakeTexture(prefix + std::to_string(i + 1));
    return out;
}

// The changer has twenty separate members instead of an array, so their addresses are listed once
// and filled in a loop. Slot i must point at the member for item i + 1, or a test would see the
// wrong item's texture.
inline void SetClothTextures(Game::ClothChanger& c, const std::array<Engine::TextureRef, 20>& t) {
    Engine::TextureRef* fields[20] = {
        &c.cloth1Texture,  &c.cloth2Texture,  &c.cloth3Texture,  &c.cloth4Texture,  &c.cloth5Texture,
        &c.cloth6Texture,  &c.cloth7Texture,  &c.cloth8Texture,  &c.cloth9Texture,  &c.cloth10Texture,
        &c.cloth11Texture, &c.cloth12Texture, &c.cloth13Texture, &c.cloth14Texture, &c.cloth15Texture,
        &c.cloth16Texture, &c.cloth17Texture, &c.cloth18Texture, &c.cloth19Texture, &c.cloth20Texture};
    for (size_t i = 0; i < 20; ++i) *fields[i] = t[i];
}

// Same mapping as for cloth: slot 2 is room1Wall3Texture, so wallpaper 3 receives t[2].
inline void SetWallTextures(Game::Room1WallChanger& c, const std::array<Engine::TextureRef, 20>& t) {
    Engine::TextureRef* fields[20] = {
        &c.room1Wall1Texture,  &c.room1Wall2Texture,  &c.room1Wall3Texture,  &c.room1Wall4Texture,
        &c.room1Wall5Texture,  &c.room1Wall6Texture,  &c.room1Wall7Texture,  &c.room1Wall8Texture,
        &c.room1Wall9Texture,  &c.room1Wall10Texture, &c.room1Wall11Texture, &c.room1Wall12Texture,
        &c.room1Wall13Texture, &c.room1Wall14Texture, &c.room1Wall15Texture, &c.room1Wall16Texture,
        &c.room1Wall17Texture, &c.room1Wall18Texture, &c.room1Wall19Texture, &c.room1Wall20Texture};
    for (size_t i = 0; i < 20; ++i) *fields[i] = t[i];
}

// A graph with the duck's six switches and no states worth noting.
inline Engine::AnimationGraphRef DuckGraph() {
    auto g = std::make_shared<Engine::AnimationGraph>();
    // Tests read these switches by name, so a switch renamed here must be renamed in the tests as
    // well.
    for (const char* p : {"Cloth", "Food", "Wash", "Sleep", "Hit", "Run"}) g->AddParameter(p);
    g->AddState("Idle");
    return g;
}

// The duck and the house with their changers; raw pointers are for the
// build and the test body only (the scene lives as long as the test).
struct Wardrobe {
    // All pointers are null until BuildWardrobe fills them. They own nothing: the objects belong
    // to the scene, and copying a Wardrobe only copies the pointers.
    Engine::SceneObject* duck = nullptr;
    Engine::SceneObject* body = nullptr;
    Engine::SceneObject* house = nullptr;
    Engine::SceneObject* walls = nullptr;
    Game::Duck* duckComponent = nullptr;
    Engine::AnimationPlayer* animator = nullptr;
    Game::ClothChanger* cloth = nullptr;
    Game::GlassesChanger* glasses = nullptr;
    Game::HatChanger* hat = nullptr;
    Game::BagChanger* bag = nullptr;
    Game::Room1WallChanger* wall = nullptr;
    // Kept so that tests can compare the texture on a renderer with the exact one handed to the
    // changer.
    std::array<Engine::TextureRef, 20> clothTextures;
    std::array<Engine::TextureRef, 20> wallTextures;
    // glassesObjects[n][k]: part k (of 2) of glasses n (2..8).
    std::array<std::array<Engine::SceneObject*, 2>, 9> glassesObjects{};
    // Indexed by item id, here and in bags, so slots 0 and 1 stay null and loops must start at 2.
    std::array<Engine::SceneObject*, 6> hats{};  // 2..5
    std::array<Engine::SceneObject*, 7> bags{};  // 2..6

    // Reads what the renderer really holds, so it proves that a change reached the body and not
    // merely that an id was stored.
    const Engine::TextureRef& BodyTexture() const {
        return body->GetComponent<Engine::MeshRenderer>()->material.MainTexture();
    }
    const Engine::TextureRef& WallTexture() const {
        return walls->GetComponent<Engine::MeshRenderer>()->material.MainTexture();
    }
    // Ids of every shown glasses part, hat and bag, as "g3 g3 h2 b4".
    std::string Worn() const {
        std::string out;
        // Puts a space before every entry but the first. With both parts of glasses 6 and hat 5
        // shown, the text grows from "g6" to "g6 g6" to "g6 g6 h5".
        auto add = [&](const char* prefix, int id) {
            out += (out.empty() ? "" : " ") + (prefix + std::to_string(id));
        };
        // The order is fixed: glasses, then hats, then bags, each by rising id. Tests compare the
        // whole string, so changing it would break them. ActiveSelf looks at the part's own
        // switch, not at its parents.
        for (int n = 2; n <= 8; ++n)
            for (auto* o : glassesObjects[static_cast<size_t>(n)])
                if (o->ActiveSelf()) add("g", n);
        for (int n = 2; n <= 5; ++n)
            if (hats[static_cast<size_t>(n)]->ActiveSelf()) add("h", n);
        for (int n = 2; n <= 6; ++n)
            if (bags[static_cast<size_t>(n)]->ActiveSelf()) add("b", n);
        // Empty when nothing is worn, which is what a test expects after choosing glasses 1.
        return out;
    }
};

// Call inside a build scope.
inline Wardrobe BuildWardrobe(Engine::Runtime& rt) {
    Wardrobe w;
    w.clothTextures = Textures("cloth");
    w.wallTextures = Textures("wall");
    w.duck = &rt.CreateObject("Duck");
    w.duck->SetTag("Duck");
    auto& anim = w.duck->AddComponent<Engine::AnimationPlayer>();
    anim.graph = DuckGraph();
    // This address is kept while more components are added to the duck below, so the kit relies on
    // components not moving in memory once created.
    w.animator = &anim;
    w.duckComponent = &w.duck->AddComponent<Game::Duck>();
    w.body = &rt.CreateObject("Body", w.duck);
    w.body->AddComponent<Engine::MeshRenderer>();
    // Nothing here switches a part off; which glasses, hats and bags stay visible is left to the
    // changers.
    for (int n = 2; n <= 8; ++n)
        for (int k = 0; k < 2; ++k)
            w.glassesObjects[static_cast<size_t>(n)][static_cast<size_t>(k)] =
                &rt.CreateObject("DuckGlasses" + std::to_string(n) + "_" + std::to_string(k), w.duck);
    for (int n = 2; n <= 5; ++n)
        w.hats[static_cast<size_t>(n)] = &rt.CreateObject("DuckHat" + std::to_string(n), w.duck);
    for (int n = 2; n <= 6; ++n)
        w.bags[static_cast<size_t>(n)] = &rt.CreateObject("DuckBag" + std::to_string(n), w.duck);

    w.cloth = &w.duck->AddComponent<Game::ClothChanger>();
    // Must be the same object that BodyTexture reads, or tests would look at a renderer the
    // changer never touches.
    w.cloth->body = w.body;
    SetClothTextures(*w.cloth, w.clothTextures);

    w.glasses = &w.duck->AddComponent<Game::GlassesChanger>();
    // Entry 0 stands for glasses 2, so pair n goes to lists[n - 2]: pair 8 lands in lists[6], the
    // last one. Each list receives both parts of its pair.
    std::vector<Engine::Ref<Engine::SceneObject>>* lists[7] = {
        &w.glasses->glasses2, &w.glasses->glasses3, &w.glasses->glasses4, &w.glasses->glasses5,
        &w.glasses->glasses6, &w.glasses->glasses7, &w.glasses->glasses8};
    for (int n = 2; n <= 8; ++n)
        for (auto* o : w.glassesObjects[static_cast<size_t>(n)]) lists[n - 2]->push_back(o);

    w.hat = &w.duck->AddComponent<Game::HatChanger>();
    // The member number and the array index are both the item id, so no shift is needed here,
    // unlike with the textures.
    w.hat->hat2 = w.hats[2];
    w.hat->hat3 = w.hats[3];
    w.hat->hat4 = w.hats[4];
    w.hat->hat5 = w.hats[5];

    w.bag = &w.duck->AddComponent<Game::BagChanger>();
    w.bag->bag2 = w.bags[2];
    w.bag->bag3 = w.bags[3];
    w.bag->bag4 = w.bags[4];
    w.bag->bag5 = w.bags[5];
    w.bag->bag6 = w.bags[6];

    // The house is a separate root with its own changer, so wallpaper can change without involving
    // the duck.
    w.house = &rt.CreateObject("House");
    w.house->SetTag("House");
    w.walls = &rt.CreateObject("Walls", w.house);
    w.walls->AddComponent<Engine::MeshRenderer>();
    w.wall = &w.house->AddComponent<Game::Room1WallChanger>();
    // As with the body, the changer and WallTexture have to share this one object.
    w.wall->room1 = w.walls;
    SetWallTextures(*w.wall, w.wallTextures);
    return w;
}

}  // namespace GameTest::Kit
