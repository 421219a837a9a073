// The home scene (build index 0): the room with the duck and its props, the
// need bars, the counters, the main buttons and every dialog.
//
// Sections: prices · the 3D room · the HUD (counters, bars, main buttons) ·
// the food and game dialogs · the shop and item dialogs · the present ·
// the developer panel.

#include <array>
#include <string>

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Graphics/MeshRenderer.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Physics/Collider.h"
#include "Game/Assets/AnimationGraphs.h"
#include "Game/Assets/Art.h"
#include "Game/Scenes/HomeParts.h"
#include "Game/Scenes/Scenes.h"
#include "Game/Scenes/SoundObject.h"
#include "Game/Scenes/UiKit.h"
#include "Game/Scripts/Apply/ApplyFood.h"
#include "Game/Scripts/Apply/ApplyGame.h"
#include "Game/Scripts/Apply/ApplySleep.h"
#include "Game/Scripts/Apply/ApplyWash.h"
#include "Game/Scripts/Bed.h"
#include "Game/Scripts/Behavior/ClothBehavior.h"
#include "Game/Scripts/Behavior/FoodBehaviour.h"
#include "Game/Scripts/Behavior/HitBehavior.h"
#include "Game/Scripts/Behavior/SleepBehavior.h"
#include "Game/Scripts/Behavior/WashBehavior.h"
#include "Game/Scripts/Carousel.h"
#include "Game/Scripts/Duck.h"
#include "Game/Scripts/Progress/ProgressDay.h"
#include "Game/Scripts/Progress/ProgressFood.h"
#include "Game/Scripts/Progress/ProgressGame.h"
#include "Game/Scripts/Progress/ProgressSleep.h"
#include "Game/Scripts/Progress/ProgressWash.h"
#include "Game/Scripts/Shower.h"
#include "Game/Scripts/Table.h"
#include "Game/Scripts/ToggleClick.h"
#include "Game/Scripts/Ui/CooldownRing.h"
#include "Game/Scripts/Ui/CounterTicker.h"

namespace Game {

using Engine::SceneObject;
using namespace UiKit;

// ---- Prices -------------------------------------------------------------------
// One table for every price of the home scene. Item 1 of each family is owned
// from the start and has no lock.

const HomePrices& Prices() {
    static const HomePrices prices = [] {
        HomePrices p;
        p.food = {{{0, Currency::Free},
                   {5, Currency::Coin},
                   {10, Currency::Coin},
                   {20, Currency::Coin},
                   {30, Currency::Coin},
                   {50, Currency::Coin},
                   {2, Currency::Diamond}}};
        for (int i = 2; i <= 17; ++i) p.cloth[i - 1] = {20 + 10 * (i - 2), Currency::Coin};
        p.cloth[17] = {3, Currency::Diamond};
        p.cloth[18] = {4, Currency::Diamond};
        p.cloth[19] = {5, Currency::Diamond};
        const int glasses[] = {30, 45, 60, 75, 90, 110};
        for (int i = 2; i <= 7; ++i) p.glasses[i - 1] = {glasses[i - 2], Currency::Coin};
        p.glasses[7] = {3, Currency::Diamond};
        const int hats[] = {40, 70, 100};
        for (int i = 2; i <= 4; ++i) p.hat[i - 1] = {hats[i - 2], Currency::Coin};
        p.hat[4] = {4, Currency::Diamond};
        const int bags[] = {35, 55, 80, 120};
        for (int i = 2; i <= 5; ++i) p.bag[i - 1] = {bags[i - 2], Currency::Coin};
        p.bag[5] = {3, Currency::Diamond};
        for (int i = 2; i <= 17; ++i) p.wall[i - 1] = {25 + 10 * (i - 2), Currency::Coin};
        p.wall[17] = {2, Currency::Diamond};
        p.wall[18] = {3, Currency::Diamond};
        p.wall[19] = {4, Currency::Diamond};
        return p;
    }();
    return prices;
}

// ---- The 3D room ----------------------------------------------------------------

namespace {

Engine::AnimationPlayer& Animate(SceneObject& object, Engine::AnimationGraphRef graph, SceneObject* visual) {
    auto& player = object.AddComponent<Engine::AnimationPlayer>();
    player.graph = std::move(graph);
    player.visual = visual;
    return player;
}

SceneObject& Tagged(const std::string& name, SceneObject* parent = nullptr) {
    SceneObject& o = Engine::Scene::Create(name, parent);
    o.SetTag(name);
    return o;
}

void BuildRoom(HomeObjects& home) {
    SceneObject& camera = Engine::Scene::Create("MainCamera");
    // NOTE: framed so that the duck, table, bed, shower and present stay whole between the
    // HUD and the main buttons at every size from 0.5 to 1.2 (the view always has the
    // canvas's shape; other window shapes letterbox it). tests/window/home_layout.sh checks it.
    camera.transform.localPosition = {0.0f, 2.9f, -6.4f};
    camera.transform.SetLocalEulerAngles({12.5f, 0.0f, 0.0f});
    camera.AddComponent<Engine::Camera>().fieldOfView = 51.0f;
    SceneObject& sun = Engine::Scene::Create("Sun");
    sun.transform.SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<Engine::Light>();

    SceneObject& house = Tagged("House");
    home.house = &house;
    home.walls = &Art::BuildRoom(house);
    // The room and its furniture keep still (the window keeps them in a cached layer);
    // the duck, the dishes, the rain and the present move.
    house.SetStatic(true);

    // The duck: its look sits in a child that the animations move.
    SceneObject& duck = Tagged("Duck");
    duck.transform.localPosition = {0.0f, 0.0f, -0.85f};
    duck.transform.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});  // faces the camera
    SceneObject& duckVisual = Engine::Scene::Create("DuckVisual", &duck);
    home.duckParts = Art::BuildDuck(duckVisual);
    Art::AddDuckMood(home.duckParts);
    home.duck = &duck;
    duck.AddComponent<Duck>().calculateScale = true;
    auto& duckPlayer = Animate(duck, AnimationGraphs::Duck(), &duckVisual);
    auto& duckCollider = duck.AddComponent<Engine::SphereCollider>();
    duckCollider.center = {0.0f, 0.55f, 0.0f};
    duckCollider.radius = 0.55f;
    duckCollider.posedBy = &duckVisual;  // touched where it is seen: walking, eating, in bed

    SceneObject& table = Tagged("Table");
    table.transform.localPosition = {-1.3f, 0.0f, 1.95f};
    SceneObject& tableVisual = Engine::Scene::Create("TableVisual", &table);
    Art::BuildTable(tableVisual);
    tableVisual.SetStatic(true);
    auto& tableComponent = table.AddComponent<Table>();
    std::array<Engine::Ref<SceneObject>*, 7> dishes = {
        &tableComponent.food1, &tableComponent.food2, &tableComponent.food3, &tableComponent.food4,
        &tableComponent.food5, &tableComponent.food6, &tableComponent.food7};
    for (int i = 1; i <= 7; ++i) {
        SceneObject& dish = Engine::Scene::Create("Dish" + std::to_string(i), &tableVisual);
        dish.transform.localPosition = Art::kTableTop;
        Art::BuildDish(dish, i);
        dish.SetActive(false);
        dish.SetStatic(false);
        *dishes[static_cast<size_t>(i - 1)] = &dish;
    }
    Animate(table, AnimationGraphs::Table(), &tableVisual);

    SceneObject& bed = Tagged("Bed");
    bed.transform.localPosition = {0.95f, 0.0f, 1.9f};
    SceneObject& bedVisual = Engine::Scene::Create("BedVisual", &bed);
    Art::BuildBed(bedVisual);
    bedVisual.SetStatic(true);
    bed.AddComponent<Bed>();
    Animate(bed, AnimationGraphs::Bed(), &bedVisual);

    // The duck walks to the table to eat and lies in its bed to sleep.
    duckPlayer.poses["Food"] = {&table, {0.75f, 0.0f, 0.0f}, 90.0f};
    duckPlayer.poses["Sleep"] = {&bed, Art::kBedTop, 0.0f};

    // The shower stands on the left; the duck steps under it to wash,
    // in front of its pole, and its head stays above a grown duck with a hat.
    SceneObject& shower = Tagged("Shower");
    shower.transform.localPosition = {-1.0f, 0.0f, 0.25f};
    shower.transform.SetLocalScale(0.8f);
    SceneObject& showerVisual = Engine::Scene::Create("ShowerVisual", &shower);
    Art::BuildShower(showerVisual);
    showerVisual.SetStatic(true);
    duckPlayer.poses["Wash"] = {&shower, {0.0f, 0.0f, -0.25f}, 0.0f};
    shower.AddComponent<Shower>();
    Animate(shower, AnimationGraphs::Shower(), &showerVisual);
    SceneObject& rain = Tagged("Rain", &shower);
    rain.transform.localPosition = Art::kShowerHead;
    auto& particles = rain.AddComponent<Engine::ParticleSystem>();
    particles.rate = 90.0f;
    particles.lifetime = 0.75f;
    particles.velocity = {0.0f, -3.2f, 0.0f};
    particles.emitBox = {0.45f, 0.0f, 0.45f};
}

// ---- The HUD --------------------------------------------------------------------

SceneObject& Counter(SceneObject& hud, const std::string& name, const std::string& icon, float x) {
    SceneObject& badge =
        Panel(hud, name + "Badge", {{x, 250.0f}, {300.0f, 110.0f}, {0.5f, 0.0f}}, Palette::kCream);
    Panel(badge, name + "Icon", {{-100.0f, 0.0f}, {84.0f, 84.0f}}, {1, 1, 1, 0}, false, 0.0f)
        .GetComponent<Engine::Image>()
        ->icon = icon;
    const Box box{{40.0f, 0.0f}, {190.0f, 90.0f}};
    // The counter's own label keeps the exact balance, undrawn; the one shown ticks to it.
    Engine::Text& exact = Label(badge, name, "0", box, 60.0f, {0, 0, 0, 0});
    Engine::Text& shown = Label(badge, name + "Shown", "0", box, 60.0f);
    shown.Owner().AddComponent<CounterTicker>().source = &exact;
    return exact.Owner();
}

template <typename Bar>
Bar& NeedBar(SceneObject& hud, const std::string& name, const std::string& icon, const std::string& caption,
             glm::vec2 at, glm::vec4 color) {
    SceneObject& track = Panel(hud, name + "Track", {at, {470.0f, 70.0f}, {0.5f, 0.0f}}, Palette::kTrack);
    Panel(track, name + "Icon", {{-200.0f, 0.0f}, {60.0f, 60.0f}}, {1, 1, 1, 0}, false, 0.0f)
        .GetComponent<Engine::Image>()
        ->icon = icon;
    Label(track, name + "Caption", caption, {{-115.0f, 0.0f}, {104.0f, 44.0f}}, 30.0f);
    SceneObject& fill = Panel(track, name, {{85.0f, 0.0f}, {270.0f, 44.0f}}, color, false, 22.0f);
    fill.GetComponent<Engine::Image>()->fillMethod = Engine::Image::FillMethod::Horizontal;
    return fill.AddComponent<Bar>();
}

// A ring at a main button's corner that fills while the button is switched off.
void Cooldown(SceneObject& hud, SceneObject& button) {
    const Engine::UiRect& b = *button.GetComponent<Engine::UiRect>();
    SceneObject& ring = Engine::Scene::Create(button.Name() + "Cooldown", &hud);
    auto& rect = ring.AddComponent<Engine::UiRect>();
    rect.anchor = b.anchor;
    rect.position = b.position + glm::vec2(b.size.x * 0.5f - 22.0f, -b.size.y * 0.5f + 22.0f);
    rect.size = {64.0f, 64.0f};
    SceneObject& dial = Engine::Scene::Create(button.Name() + "CooldownDial", &ring);
    dial.AddComponent<Engine::UiRect>().size = {64.0f, 64.0f};
    Panel(dial, button.Name() + "CooldownTrack", {{0, 0}, {64, 64}}, Palette::kPaper, false, 32.0f);
    SceneObject& fill =
        Panel(dial, button.Name() + "CooldownFill", {{0, 0}, {52, 52}}, Palette::kInk, false, 26.0f);
    auto& image = *fill.GetComponent<Engine::Image>();
    image.fillMethod = Engine::Image::FillMethod::Radial;
    image.ringHole = 0.5f;
    auto& cooldown = ring.AddComponent<CooldownRing>();
    cooldown.button = button.GetComponent<Engine::Button>();
    cooldown.ring = &dial;
    cooldown.fill = &image;
    // How long each of the duck's states keeps the buttons off (its behaviours' times).
    cooldown.durations = {{"Food", FoodBehaviour::FOOD_TIME},
                          {"Sleep", SleepBehavior::SLEEP_TIME},
                          {"Wash", WashBehavior::WASH_TIME},
                          {"Cloth", ClothBehavior::CLOTH_TIME},
                          {"Hit", HitBehavior::HIT_TIME}};
    dial.SetActive(false);
}

void BuildHud(SceneObject& canvas, HomeObjects& home) {
    SceneObject& hud = Engine::Scene::Create("Hud", &canvas);
    auto& hudRect = hud.AddComponent<Engine::UiRect>();
    hudRect.size = {Engine::Canvas::kWidth, Engine::Canvas::kHeight};
    home.hud = &hud;

    home.coinCounter = &Counter(hud, "CoinCounter", "coin", -330.0f);
    home.diamondCounter = &Counter(hud, "DiamondCounter", "diamond", 0.0f);

    SceneObject& music =
        Panel(hud, "MusicToggle", {{400.0f, 250.0f}, {130.0f, 110.0f}, {0.5f, 0.0f}}, Palette::kCream);
    music.GetComponent<Engine::Image>()->icon = "music";
    music.GetComponent<Engine::Image>()->iconColor = Palette::kInk;
    music.AddComponent<Engine::Toggle>();
    music.AddComponent<ToggleClick>();

    NeedBar<ProgressFood>(hud, "ProgressFood", "food", "Food", {-250.0f, 400.0f}, Palette::kPeach);
    NeedBar<ProgressGame>(hud, "ProgressGame", "game", "Play", {250.0f, 400.0f}, Palette::kLilac);
    NeedBar<ProgressWash>(hud, "ProgressWash", "wash", "Wash", {-250.0f, 490.0f}, Palette::kSky);
    NeedBar<ProgressSleep>(hud, "ProgressSleep", "sleep", "Sleep", {250.0f, 490.0f}, Palette::kMint);
    // The day bar: "Day" in a caption of its own, the bare number in DayText.
    auto& day = NeedBar<ProgressDay>(hud, "ProgressDay", "present", "Day", {0.0f, 580.0f}, Palette::kLemon);
    SceneObject& dayTrack = *day.Owner().Parent();
    day.dayText = &Label(dayTrack, "DayText", "0", {{85.0f, 0.0f}, {200.0f, 60.0f}}, 44.0f);

    // The five main buttons along the bottom.
    struct Main {
        const char* tag;
        const char* icon;
        const char* caption;
        glm::vec4 color;
    };
    const Main mains[] = {{"Shop", "shop", "Shop", Palette::kRose},
                          {"Game", "game", "Play", Palette::kLilac},
                          {"Food", "food", "Food", Palette::kPeach},
                          {"Wash", "wash", "Wash", Palette::kSky},
                          {"Sleep", "sleep", "Sleep", Palette::kMint}};
    for (int i = 0; i < 5; ++i) {
        const Main& m = mains[i];
        SceneObject& b =
            ButtonObject(hud, m.tag, {{-420.0f + 210.0f * i, -150.0f}, {190.0f, 190.0f}, {0.5f, 1.0f}},
                         m.color, m.icon, m.caption);
        b.SetTag(m.tag);
        home.mainButtons[static_cast<size_t>(i)] = &b;
    }
    for (SceneObject* b : home.mainButtons) Cooldown(hud, *b);
    home.mainButtons[3]->AddComponent<ApplyWash>();
    home.mainButtons[4]->AddComponent<ApplySleep>();
}

// ---- The food and game dialogs ------------------------------------------------------

void BuildFoodDialog(SceneObject& canvas, HomeObjects& home) {
    SceneObject& dialog = Tagged("FoodDialog", &canvas);
    dialog.AddComponent<Engine::UiRect>().size = {Engine::Canvas::kWidth, Engine::Canvas::kHeight};
    Shade(dialog, "FoodShade");
    SceneObject& panel = DialogPanel(dialog, "FoodPanel", {{0, 80}, {960, 1080}});
    Label(panel, "FoodTitle", "What's for lunch?", {{0, -460}, {800, 90}}, 64.0f);
    for (int i = 1; i <= 7; ++i) {
        const ItemPrice& price = Prices().food[static_cast<size_t>(i - 1)];
        const int col = (i - 1) % 3, row = (i - 1) / 3;
        const std::string caption = price.currency == Currency::Free ? "Free"
                                    : price.currency == Currency::Coin
                                        ? std::to_string(price.amount) + " coins"
                                        : std::to_string(price.amount) + " diamonds";
        SceneObject& b = ButtonObject(panel, "Food" + std::to_string(i),
                                      {{-300.0f + 300.0f * col, -250.0f + 300.0f * row}, {260, 260}},
                                      Palette::kPeach, "dish" + std::to_string(i), caption);
        auto& apply = b.AddComponent<ApplyFood>();
        apply.foodId = i;
        apply.price = price.amount;
        apply.isCoin = price.currency == Currency::Coin;
        apply.isDiamond = price.currency == Currency::Diamond;
        home.foodButtons[static_cast<size_t>(i - 1)] = &b;
    }
    home.foodDialog = &dialog;
    home.dialogs.push_back(&dialog);
    home.closeFoodDialog = &ButtonObject(panel, "CloseFoodDialog", {{-60, 60}, {110, 110}, {1.0f, 0.0f}},
                                         Palette::kRose, "close");
    dialog.SetActive(false);
}

void BuildGameDialog(SceneObject& canvas, HomeObjects& home) {
    SceneObject& dialog = Tagged("GameDialog", &canvas);
    dialog.AddComponent<Engine::UiRect>().size = {Engine::Canvas::kWidth, Engine::Canvas::kHeight};
    Shade(dialog, "GameShade");
    SceneObject& panel = DialogPanel(dialog, "GamePanel", {{0, 80}, {960, 820}});
    Label(panel, "GameTitle", "Let's play!", {{0, -320}, {800, 90}}, 64.0f);
    const char* captions[] = {"Catch", "Blaster", "Runner"};
    for (int i = 1; i <= 3; ++i) {
        SceneObject& b = ButtonObject(panel, "Game" + std::to_string(i) + "Button",
                                      {{-300.0f + 300.0f * (i - 1), -100.0f}, {260, 260}}, Palette::kLilac,
                                      "game" + std::to_string(i), captions[i - 1]);
        b.AddComponent<ApplyGame>().gameId = i;
    }
    home.worldButton =
        &ButtonObject(panel, "WorldButton", {{0, 220}, {560, 220}}, Palette::kMint, "world", "Walk outside");
    home.closeGameDialog = &ButtonObject(panel, "CloseGameDialog", {{-60, 60}, {110, 110}, {1.0f, 0.0f}},
                                         Palette::kRose, "close");
    home.gameDialog = &dialog;
    home.dialogs.push_back(&dialog);
    dialog.SetActive(false);
}

}  // namespace

void BuildHomeScene(const SceneSettings& settings) {
    HomeObjects home;
    BuildSoundObject();
    // Starts before every hit blocker, so that they find the present it shows.
    home.presentController = &Engine::Scene::Create("PresentController");
    BuildRoom(home);
    SceneObject& canvas = Canvas("HomeCanvas");
    home.canvas = &canvas;
    BuildHud(canvas, home);
    BuildFoodDialog(canvas, home);
    BuildGameDialog(canvas, home);
    BuildHomeShop(canvas, home);
    // The food and game dialogs open over the shop dialog, which may stay open.
    home.foodDialog->SetAsLastSibling();
    home.gameDialog->SetAsLastSibling();
    BuildHomePresent(canvas, home);
    if (settings.dev) BuildDevPanel(canvas, home);
    WireHomeDialogs(home);
    BuildHomeAds(canvas, home);
}

}  // namespace Game
