// How the home looks and answers as a player sees it: item pictures, worn
// marks, lock feedback, ticking counters, the busy ring, the duck's moods and
// the shop's close and open. The motions never change the store or the events.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>

#include "Engine/Core/Time.h"
#include "Engine/Core/Trace.h"
#include "Engine/Graphics/CameraMath.h"
#include "Engine/Graphics/MeshRenderer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiRect.h"
#include "Game/Assets/Art.h"
#include "Game/Assets/ArtDuckMood.h"
#include "Game/Scripts/Prefs.h"
#include "Game/Scripts/Shop.h"
#include "Game/Scripts/Timestamp.h"
#include "Game/Scripts/Ui/LockLook.h"
#include "Game/Scripts/Ui/Shake.h"
#include "tests/Game/Home/HomeFixture.h"

namespace GameTest {
namespace {

// Loads the home scene, drives it with taps and short stretches of time, and reads the images,
// texts, offsets and scales that the player would see. Values the scene must start with go into
// the store or the clock before loading, and later checks compare the look with the stored data
// and the event counters. The mood rule is tested on plain numbers without a scene. The second
// half works on geometry: it projects mesh vertices through the main camera to check the framing,
// and compares world heights to check how the duck lies on the bed.
class HomeLookTest : public HomeFixture {};

// Tiles are looked up as the name followed by an id from 1 to the count, so {"Hat", 5} stands for
// Hat1 to Hat5. A changed number of items in the scene needs the same change here.
struct Family {
    const char* name;
    int count;
};
constexpr Family kFamilies[] = {{"Cloth", 20}, {"Glasses", 8}, {"Hat", 5}, {"Bag", 6}, {"Room1Wall", 20}};

// Opaque pixels and distinct colours (4 bits a channel) of a picture.
std::pair<int, size_t> Content(const Engine::Texture& t) {
    int opaque = 0;
    std::set<int> colours;
    const std::vector<uint8_t>& px = t.Pixels();
    // Steps through four bytes per pixel; the i + 3 bound keeps an incomplete last group from
    // being read, and an empty picture gives zero pixels and zero colours.
    for (size_t i = 0; i + 3 < px.size(); i += 4)
        if (px[i + 3] > 128) {
            ++opaque;
            // Packs the top four bits of each channel into one 12-bit key: bytes F0, 80, 1F become
            // F81. Shades that differ just in their low bits count as one colour, so slight noise
            // does not make a flat picture look varied.
            colours.insert((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4));
        }
    return {opaque, colours.size()};
}

TEST_F(HomeLookTest, EveryItemTileHasItsOwnPictureAndItemOneReadsAsNone) {
    LoadHome();
    std::set<const Engine::Texture*> pictures;
    for (const Family& f : kFamilies)
        for (int id = 1; id <= f.count; ++id) {
            const std::string name = f.name + std::to_string(id);
            const auto& image = Get<Engine::Image>(name);
            // Item 1 of these three families means wearing nothing, so it has an icon and no
            // texture. Cloth1 and Room1Wall1 are real items and must have a picture.
            const bool wearable = std::string(f.name) == "Glasses" || std::string(f.name) == "Hat" ||
                                  std::string(f.name) == "Bag";
            if (wearable && id == 1) {
                EXPECT_EQ(image.icon, "none") << name;
                EXPECT_FALSE(image.texture) << name;
                continue;
            }
            ASSERT_TRUE(image.texture) << name;
            const auto [opaque, colours] = Content(*image.texture);
            // More than a twentieth of the area must be opaque: a 100 by 100 picture needs over
            // 500 such pixels.
            EXPECT_GT(opaque, image.texture->width * image.texture->height / 20)
                << name << " is nearly empty";
            EXPECT_GE(colours, 2u) << name << " is flat";
            // The set spans the families, so a tile that shares its texture object with a tile of
            // another family fails too. Textures are compared by address, not by their pixels.
            EXPECT_TRUE(pictures.insert(image.texture.get()).second) << name << " repeats another picture";
        }
}

TEST_F(HomeLookTest, TheWornItemIsMarkedInItsDialog) {
    // Stored before loading, so that hat 3 is already owned and worn when the dialog first opens.
    store.SetInt("hat_3_availability", 1);
    store.SetInt("hat_id", 3);
    LoadHome();
    Tap(Obj("Shop"));
    Tap(Obj("OpenHatDialog"));
    // ActiveInHierarchy also needs the parents to be active, so the marks can only be checked
    // while the hat dialog is open. That is why it is opened again after the change.
    EXPECT_TRUE(Obj("Hat3Worn").ActiveInHierarchy());
    EXPECT_FALSE(Obj("Hat1Worn").ActiveInHierarchy());
    Tap(Obj("Hat1"));
    Seconds(4.5f);  // the dressing keeps the main buttons off
    Tap(Obj("Shop"));
    Tap(Obj("OpenHatDialog"));
    EXPECT_TRUE(Obj("Hat1Worn").ActiveInHierarchy());
    EXPECT_FALSE(Obj("Hat3Worn").ActiveInHierarchy());
}

TEST_F(HomeLookTest, ALockLooksDifferentWhenAffordableAndATooDearTapOnlyShakes) {
    // 40 coins lie between the two prices and exactly match the price of Cloth4, so buying Cloth2
    // for 20 is enough to make Cloth4 too dear.
    store.SetInt("coin", 40);
    LoadHome();
    Tap(Obj("Shop"));
    Tap(Obj("OpenClothDialog"));
    // Cloth2 costs 20 (affordable), Cloth5 50 (not).
    EXPECT_EQ(Get<Engine::Image>("LockCloth2Tag").color, Game::LockLook::kAffordable);
    EXPECT_EQ(Get<Engine::Image>("LockCloth5Tag").color, Game::LockLook::kTooDear);
    // Opening the dialogs may already have counted clicks, so the tap on the lock is measured as a
    // difference.
    const int clicks = Engine::Trace::Get("playClickSound");
    Tap(Obj("Cloth5"));
    EXPECT_TRUE(Get<Game::Shake>("Cloth5").Playing());
    EXPECT_EQ(store.GetInt("coin").value_or(-1), 40);
    // value_or(-1) turns a missing key into -1, so this expects that the refused purchase wrote no
    // entry.
    EXPECT_EQ(store.GetInt("cloth_5_availability").value_or(-1), -1);
    EXPECT_EQ(Engine::Trace::Get("coinChanged"), 0);
    EXPECT_EQ(Engine::Trace::Get("playClickSound"), clicks + 1);  // the lock's own click, nothing more
    EXPECT_TRUE(Obj("LockCloth5").ActiveSelf());
    Seconds(0.5f);
    EXPECT_FALSE(Get<Game::Shake>("Cloth5").Playing());
    // The offset must be exactly zero, or the tile would stay slightly out of place after each
    // refusal.
    EXPECT_EQ(Get<Engine::UiRect>("Cloth5").visualOffset, glm::vec2(0.0f));
    // A purchase pops the price off the tile; the other lock's tag turns grey with the coins gone.
    Tap(Obj("Cloth2"));
    EXPECT_EQ(store.GetInt("coin").value_or(-1), 20);
    EXPECT_TRUE(Obj("Cloth2Pop").ActiveSelf());
    // The sign is the Unicode minus U+2212, not the ASCII hyphen, so a plain "-20" would not
    // match.
    EXPECT_EQ(Get<Engine::Text>("Cloth2Pop").text, "\u221220");
    Frames(1);
    EXPECT_EQ(Get<Engine::Image>("LockCloth4Tag").color, Game::LockLook::kTooDear);  // 40 coins
    Seconds(1.0f);
    EXPECT_FALSE(Obj("Cloth2Pop").ActiveSelf());
}

TEST_F(HomeLookTest, CountersTickToTheNewBalanceWhileTheirLabelsAreExactAtOnce) {
    store.SetInt("coin", 100);
    LoadHome();
    EXPECT_EQ(Get<Engine::Text>("CoinCounterShown").text, "100");
    Tap(Obj("Food"));
    Tap(Obj("Food6"));  // 50 coins
    EXPECT_EQ(Get<Engine::Text>("CoinCounter").text, "50");
    // A tenth of a second in, the shown number must lie strictly between the old and the new
    // balance. This fails both for a counter that jumps and for one that has not started.
    Frames(6);
    const int shown = std::stoi(Get<Engine::Text>("CoinCounterShown").text);
    EXPECT_LT(shown, 100);
    EXPECT_GT(shown, 50);
    Seconds(0.6f);
    EXPECT_EQ(Get<Engine::Text>("CoinCounterShown").text, "50");
}

TEST_F(HomeLookTest, ARingFillsByTheMainButtonsWhileTheDuckIsBusy) {
    LoadHome();
    EXPECT_FALSE(Obj("FoodCooldownDial").ActiveSelf());
    Tap(Obj("Sleep"));
    // Two frames let the dial appear while its fill is still close to zero.
    Frames(2);
    ASSERT_TRUE(Obj("FoodCooldownDial").ActiveInHierarchy());
    const float early = Get<Engine::Image>("FoodCooldownFill").fillAmount;
    Seconds(2.5f);
    const float later = Get<Engine::Image>("FoodCooldownFill").fillAmount;
    // A tenth of the ring is half a second of the 5 s, far more than the few frames played so far.
    EXPECT_LT(early, 0.1f);
    EXPECT_NEAR(later, 0.5f, 0.05f);  // half of the 5 s of sleep
    // More than 5.5 s have now passed since the tap, so the sleep is over and the dial must be
    // hidden again.
    Seconds(3.0f);
    EXPECT_EQ(MainButtonsOn(), 5);
    EXPECT_FALSE(Obj("FoodCooldownDial").ActiveSelf());
}

TEST(DuckMoodTest, FullBarsShowTheirNeedAndFreshCareShowsHappiness) {
    using Game::Art::DuckMood;
    // Seconds since each kind of care, then the moods expected from them.
    struct Case {
        double food, wash, sleep, game;
        bool hungry, dirty, sleepy, happy;
    };
    // An hour leaves each need unshown and is also too old for happiness, which makes it the
    // neutral value in the rows below.
    const double hours3 = 10800.0, long_ago = 50000.0, hour = 3600.0;
    const Case cases[] = {
        {hour, hour, hour, hour, false, false, false, false},
        {hours3, hour, hour, hour, true, false, false, false},  // exactly full counts
        {hour, long_ago, long_ago, hour, false, true, true, false},
        {1.0, long_ago, hour, hour, false, true, false, true},  // just fed
        {hour, hour, hour, 5.9, false, false, false, true},
        {-30.0, hour, hour, hour, false, false, false, false},  // a time ahead of the clock
    };
    // Needs and happiness are independent: the fourth row is dirty and happy at once. A negative
    // time shows neither hunger nor happiness.
    for (const Case& c : cases) {
        const DuckMood::Mood m = DuckMood::From(c.food, c.wash, c.sleep, c.game);
        EXPECT_EQ(m.hungry, c.hungry) << c.food;
        EXPECT_EQ(m.dirty, c.dirty) << c.wash;
        EXPECT_EQ(m.sleepy, c.sleepy) << c.sleep;
        EXPECT_EQ(m.happy, c.happy) << c.food << " " << c.game;
    }
}

TEST_F(HomeLookTest, TheDuckShowsItsMoodInTheRoom) {
    // A meal years in the past makes the duck hungry from the start, so feeding has to change both
    // signs.
    store.SetText("last_food_time", "01/01/2020 00:00:00");
    LoadHome();
    // A third of a second, since the mood is not expected to be right on the very first frame.
    Frames(20);
    EXPECT_TRUE(Obj("MoodHungry").ActiveSelf());
    EXPECT_FALSE(Obj("MoodHappy").ActiveSelf());
    Tap(Obj("Food"));
    Tap(Obj("Food1"));
    Frames(20);
    EXPECT_FALSE(Obj("MoodHungry").ActiveSelf());
    EXPECT_TRUE(Obj("MoodHappy").ActiveSelf());
}

// The record must turn false both when the shop is closed by its own button and when an item
// dialog takes its place.
TEST_F(HomeLookTest, TheShopRecordFollowsWhatIsShown) {
    LoadHome();
    auto& shop = Get<Game::Shop>("Shop");
    Tap(Obj("Shop"));
    EXPECT_TRUE(shop.active);
    Tap(Obj("CloseShopDialog"));
    EXPECT_FALSE(shop.active);
    EXPECT_FALSE(Obj("ShopDialog").ActiveSelf());
    Tap(Obj("Shop"));
    Tap(Obj("OpenBagDialog"));
    EXPECT_FALSE(shop.active);
    EXPECT_FALSE(Obj("ShopDialog").ActiveSelf());
    EXPECT_TRUE(Obj("BagDialog").ActiveSelf());
    Tap(Obj("CloseBagDialog"));
    // The next click opens it at once.
    Tap(Obj("Shop"));
    EXPECT_TRUE(Obj("ShopDialog").ActiveSelf());
}

TEST_F(HomeLookTest, DialogsScaleInAndPressedButtonsSink) {
    LoadHome();
    Tap(Obj("Food"));
    // Read right after the tap, while the panel is still growing; 0.2 s later it must be at
    // exactly full size.
    EXPECT_LT(Get<Engine::UiRect>("FoodPanel").visualScale, 1.0f);
    Seconds(0.2f);
    EXPECT_EQ(Get<Engine::UiRect>("FoodPanel").visualScale, 1.0f);
    Tap(Obj("CloseFoodDialog"));
    // A press held on a button sinks it; the release brings it back.
    const glm::vec2 at = Obj("Game").GetComponent<Engine::UiRect>()->CanvasRect().Center();
    input.PointerDown(0, at);
    Frames(1);
    // Canvas y grows downwards, so a positive offset means that the button has sunk.
    EXPECT_GT(Get<Engine::UiRect>("Game").visualOffset.y, 0.0f);
    input.PointerUp(0, at);
    Frames(1);
    EXPECT_EQ(Get<Engine::UiRect>("Game").visualOffset.y, 0.0f);
}

}  // namespace
}  // namespace GameTest

namespace GameTest {
namespace {

// Drawn bounds of every shown mesh below `o` in the main camera's view (normalised device coordinates).
void Bounds(const Engine::SceneObject& o, const Engine::CameraView& view, glm::vec2& lo, glm::vec2& hi) {
    // A hidden object ends the walk for its whole subtree and leaves the bounds as they were.
    if (!o.ActiveSelf()) return;
    if (auto* r = o.GetComponent<Engine::MeshRenderer>(); r && r->mesh) {
        const glm::mat4 m = view.viewProjection * o.transform.WorldMatrix();
        for (const Engine::Vertex& v : r->mesh->vertices) {
            const glm::vec4 p = m * glm::vec4(v.position, 1.0f);
            // Dividing by w gives the position on screen, where the visible range runs from -1 to
            // 1 on both axes. This holds for vertices in front of the camera.
            lo = glm::min(lo, glm::vec2(p) / p.w);
            hi = glm::max(hi, glm::vec2(p) / p.w);
        }
    }
    // The same lo and hi are passed down, so they end up enclosing the object and its shown
    // descendants together.
    for (auto& child : o.Children()) Bounds(*child, view, lo, hi);
}

struct Framing {
    const char* name;
    int days;
    const char* action;  // main button tapped first ("" for none; "Food" feeds dish 1)
};

class HomeFramingTest : public HomeFixture, public ::testing::WithParamInterface<Framing> {};

// The room's furniture and the duck, in every pose, stay whole between the HUD
// and the main buttons, from the smallest duck to the grown one.
TEST_P(HomeFramingTest, EverythingStaysWholeBetweenTheHudAndTheButtons) {
    const Framing& f = GetParam();
    Game::Prefs::SetFirstLaunchTime(Game::Timestamp::Now());
    // Moves the clock on after the first launch was stored, so the pet is that many days old on
    // loading: 0 days gives the smallest size, 40 is past the end of growth.
    Engine::Clock::Advance(std::chrono::hours(24 * f.days));
    LoadHome();
    // A std::string, so that the comparisons below look at the text and not at pointer values.
    const std::string action = f.action;
    if (action == "Food") {
        // The Food button only opens the dialog; the dish inside it starts the feeding.
        Tap(Obj("Food"));
        Tap(Obj("Food1"));
    } else if (!action.empty()) {
        Tap(Obj(action));
    }
    // Far enough in for the pose to be under way, yet well before feeding (over 4 s) or sleep (5
    // s) ends.
    Seconds(1.5f);
    const Engine::CameraView view =
        Engine::MakeCameraView(*Engine::Camera::Main(), Engine::Canvas::kWidth / Engine::Canvas::kHeight);
    // Canvas y starts at the top and the camera's y points up, so the scale is flipped: 0 becomes
    // 1, half the height 0 and the full height -1.
    const auto ndcY = [](float canvasY) { return 1.0f - 2.0f * canvasY / Engine::Canvas::kHeight; };
    const Engine::Rect hud = Obj("ProgressDayTrack").GetComponent<Engine::UiRect>()->CanvasRect();
    const Engine::Rect buttons = Obj("Shop").GetComponent<Engine::UiRect>()->CanvasRect();
    // The lower edge of the HUD's track and the upper edge of the buttons mark the free band.
    const float top = ndcY(hud.y + hud.h), bottom = ndcY(buttons.y);
    for (const char* name : {"Duck", "Table", "Bed", "Shower", "Present"}) {
        const Engine::SceneObject& o = Obj(name);
        if (!o.ActiveInHierarchy()) continue;
        // Starts reversed, so the first vertex sets both corners.
        glm::vec2 lo(1e9f), hi(-1e9f);
        Bounds(o, view, lo, hi);
        EXPECT_GE(lo.x, -1.0f) << name;
        EXPECT_LE(hi.x, 1.0f) << name;
        EXPECT_GE(lo.y, bottom) << name << " reaches under the main buttons";
        EXPECT_LE(hi.y, top) << name << " reaches under the HUD";
    }
}

// Lowest world height of the shown meshes below `o`.
float Lowest(const Engine::SceneObject& o) {
    // A hidden object or one without meshes returns this huge value, which std::min then ignores
    // in the parent.
    float y = 1e9f;
    if (!o.ActiveSelf()) return y;
    if (auto* r = o.GetComponent<Engine::MeshRenderer>(); r && r->mesh)
        for (const Engine::Vertex& v : r->mesh->vertices)
            y = std::min(y, (o.transform.WorldMatrix() * glm::vec4(v.position, 1.0f)).y);
    for (auto& child : o.Children()) y = std::min(y, Lowest(*child));
    return y;
}

// Asleep, the duck lies on the mattress: neither floating above it nor sunk into it.
TEST_F(HomeLookTest, TheSleepingDuckLiesOnTheMattressAtEverySize) {
    Game::Prefs::SetFirstLaunchTime(Game::Timestamp::Now());
    for (int days : {0, 15, 40}) {
        // The advances add up over the rounds, giving ages of 0, 15 and 55 days, so the sizes are
        // 0.5, 0.845 and the full 1.2.
        Engine::Clock::Advance(std::chrono::hours(24 * days));
        // Size is taken only when a scene starts, so each round needs a fresh load.
        runtime.LoadSceneNow(0);
        Frames(1, 0.0f);
        Tap(Obj("Sleep"));
        Seconds(1.5f);
        const Engine::SceneObject& bed = Obj("Bed");
        // The point is given in the bed's own space; transforming it makes the height follow the
        // bed's growth.
        const float mattress = bed.transform.TransformPoint(Game::Art::kBedTop).y;
        const float size = bed.transform.localScale.y;
        // The tolerance scales with the bed: 0.05 at size 0.5 and 0.12 at size 1.2.
        EXPECT_NEAR(Lowest(*Obj("Duck").Child("DuckVisual")), mattress, 0.1f * size) << days << " days";
        // Lets the 5 s of sleep run out before the next round begins.
        Seconds(6.0f);
    }
}

// Each of the four situations, idle, eating, sleeping and washing, appears once at day 0 and once
// at day 40.
const Framing kFramings[] = {{"Day0", 0, ""},
                             {"Day40", 40, ""},
                             {"Day0Eating", 0, "Food"},
                             {"Day40Eating", 40, "Food"},
                             {"Day40Sleeping", 40, "Sleep"},
                             {"Day40Washing", 40, "Wash"},
                             {"Day0Sleeping", 0, "Sleep"},
                             {"Day0Washing", 0, "Wash"}};
INSTANTIATE_TEST_SUITE_P(Poses, HomeFramingTest, ::testing::ValuesIn(kFramings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace GameTest
