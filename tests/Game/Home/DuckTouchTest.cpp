// Touching the duck: one hit at a time, the main buttons off while it plays
// (only where all five exist), and touches blocked while a dialog is open.

#include "Game/Assets/AnimationGraphs.h"
#include "Game/Scripts/Duck.h"
#include "tests/Game/Apply/SceneKit.h"
#include "tests/Game/Home/HomeFixture.h"

namespace GameTest {
namespace {

using Engine::SceneObject;

class DuckTouchTest : public HomeFixture {};

TEST_F(DuckTouchTest, TwoTouchesWithinTheHitStartOneHit) {
    LoadHome();
    SceneObject& duck = Obj("Duck");
    Touch(duck);
    EXPECT_TRUE(Param("Duck", "Hit"));
    EXPECT_EQ(State("Duck"), "Hit");
    EXPECT_EQ(Engine::Trace::Get("playHitSound"), 1);
    Frames(1);
    EXPECT_EQ(MainButtonsOn(), 0);
    Seconds(1.0f);
    Touch(duck);
    EXPECT_EQ(Engine::Trace::Get("playHitSound"), 1);
    // Still the first hit: its state time was not restarted.
    EXPECT_EQ(State("Duck"), "Hit");
    EXPECT_GT(Get<Engine::AnimationPlayer>("Duck").StateTime(), 0.9f);

    Seconds(1.35f);  // 2.4 s into the hit
    EXPECT_TRUE(Param("Duck", "Hit"));
    EXPECT_EQ(MainButtonsOn(), 0);
    Seconds(0.2f);
    EXPECT_FALSE(Param("Duck", "Hit"));
    EXPECT_EQ(MainButtonsOn(), 5);
    EXPECT_EQ(State("Duck"), "Idle");
    EXPECT_FALSE(Get<Game::Duck>("Duck").blockHit);

    // Once the hit state is left a touch starts a new hit.
    Touch(duck);
    EXPECT_EQ(Engine::Trace::Get("playHitSound"), 2);
    EXPECT_EQ(State("Duck"), "Hit");
}

TEST_F(DuckTouchTest, AnOpenDialogBlocksTouchesUntilItIsClosed) {
    LoadHome();
    Tap(Obj("Food"));
    ASSERT_TRUE(Obj("FoodDialog").ActiveSelf());
    EXPECT_TRUE(Get<Game::Duck>("Duck").blockHit);
    Touch(Obj("Duck"));
    EXPECT_EQ(Engine::Trace::Get("playHitSound"), 0);
    EXPECT_FALSE(Param("Duck", "Hit"));
    Frames(1);
    EXPECT_EQ(State("Duck"), "Idle");

    Tap(Obj("CloseFoodDialog"));
    EXPECT_FALSE(Get<Game::Duck>("Duck").blockHit);
    Touch(Obj("Duck"));
    EXPECT_EQ(Engine::Trace::Get("playHitSound"), 1);
    EXPECT_TRUE(Param("Duck", "Hit"));
}

TEST_F(DuckTouchTest, EveryDialogOpenerBlocksAndEveryCloserAllows) {
    LoadHome();
    const std::pair<const char*, const char*> dialogs[] = {{"OpenClothDialog", "CloseClothDialog"},
                                                           {"OpenGlassesDialog", "CloseGlassesDialog"},
                                                           {"OpenHatDialog", "CloseHatDialog"},
                                                           {"OpenBagDialog", "CloseBagDialog"},
                                                           {"OpenRoom1WallDialog", "CloseRoom1WallDialog"}};
    auto& duck = Get<Game::Duck>("Duck");
    // The shop itself: the Shop button opens and closes it, and so does its close button.
    Tap(Obj("Shop"));
    EXPECT_TRUE(duck.blockHit);
    Tap(Obj("Shop"));
    EXPECT_FALSE(duck.blockHit);
    Tap(Obj("Shop"));
    Tap(Obj("CloseShopDialog"));
    EXPECT_FALSE(duck.blockHit);
    // Each item dialog opens from the shop (closing it) and closes by its own button.
    for (auto [open, close] : dialogs) {
        Tap(Obj("Shop"));
        Tap(Obj(open));
        EXPECT_FALSE(Obj("ShopDialog").ActiveSelf()) << open;
        EXPECT_TRUE(duck.blockHit) << open;
        Tap(Obj(close));
        EXPECT_FALSE(duck.blockHit) << close;
    }
    Tap(Obj("Game"));
    EXPECT_TRUE(duck.blockHit);
    Tap(Obj("CloseGameDialog"));
    EXPECT_FALSE(duck.blockHit);
}

// HitBehavior in a scene that lacks one of the five main buttons: the hit
// plays and ends, and the buttons that are there are never switched off.
class HitWithoutButtonsTest : public HomeFixture, public ::testing::WithParamInterface<int> {};

TEST_P(HitWithoutButtonsTest, SwitchesNothing) {
    const int missing = GetParam();  // index into kMainButtons, or 5 for "no buttons at all"
    SceneObject* duckObject;
    std::vector<Engine::Button*> buttons;
    {
        Engine::BuildScope scope;
        duckObject = &runtime.CreateObject("Duck");
        duckObject->SetTag("Duck");
        duckObject->AddComponent<Engine::AnimationPlayer>().graph = Game::AnimationGraphs::Duck();
        duckObject->AddComponent<Game::Duck>();
        auto& canvas = Kit::Canvas(runtime);
        for (int i = 0; i < 5 && missing < 5; ++i) {
            if (i == missing) continue;
            SceneObject& b = Kit::UiObject(runtime, canvas, kMainButtons[i], {-400.0f + 200.0f * i, 0.0f});
            b.SetTag(kMainButtons[i]);
            buttons.push_back(b.GetComponent<Engine::Button>());
        }
    }
    Frames(1);
    Touch(*duckObject);
    auto* player = duckObject->GetComponent<Engine::AnimationPlayer>();
    EXPECT_EQ(player->CurrentState(), "Hit");
    EXPECT_EQ(Engine::Trace::Get("playHitSound"), 1);
    for (int i = 0; i < 160; ++i) {
        Frames(1);
        for (auto* b : buttons) ASSERT_TRUE(b->Interactable()) << "frame " << i;
    }
    EXPECT_EQ(player->CurrentState(), "Idle");
    EXPECT_FALSE(duckObject->GetComponent<Game::Duck>()->blockHit);
}

INSTANTIATE_TEST_SUITE_P(Missing, HitWithoutButtonsTest, ::testing::Range(0, 6), [](const auto& info) {
    return info.param < 5 ? std::string("No") + kMainButtons[info.param] : std::string("NoButtons");
});

}  // namespace
}  // namespace GameTest
