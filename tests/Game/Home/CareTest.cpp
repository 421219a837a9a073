// The care buttons: feeding pays before the dialog closes and follows the
// currency flags; choosing a mini-game records the play before leaving;
// going to bed keeps the duck and the buttons busy for 5 s.

#include <string>

#include "Game/Scripts/Apply/ApplyFood.h"
#include "Game/Scripts/Apply/ApplyGame.h"
#include "Game/Scripts/Duck.h"
#include "Game/Scripts/EventBus.h"
#include "Game/Scripts/Prefs.h"
#include "Game/Scripts/Table.h"
#include "Game/Scripts/Timestamp.h"
#include "tests/Game/Apply/SceneKit.h"
#include "tests/Game/Home/HomeFixture.h"

namespace GameTest {
namespace {

using Engine::SceneObject;

// Taps the feeding, mini-game and bedtime buttons and compares the store, the event and sound
// counters and the shown objects with fixed expectations. The feeding cases run in a small
// hand-built scene, where price and currency flags come from a parameter row and a probe on the
// money events notes the state at the moment they are raised. The mini-game test uses the same
// kind of probe to pin down the order of steps on leaving. The last two tests load the real home
// scene and step time to just before and just after the limits.
struct FoodCase {
    const char* name;
    bool isCoin;
    bool isDiamond;
    int price;
    int coins, diamonds;          // before
    int wantCoins, wantDiamonds;  // after
    int coinEvents, diamondEvents;
};

// Columns follow the struct: flags, price, balances before, balances after, event counts. The coin
// flag wins when both are set, so 100 coins and 100 diamonds become 70 and 100 with one coin event
// and no diamond event.
const FoodCase kFoodCases[] = {
    {"ThirtyCoins", true, false, 30, 100, 0, 70, 0, 1, 0},
    {"BothFlagsPayCoinsOnly", true, true, 30, 100, 100, 70, 100, 1, 0},
    {"Diamonds", false, true, 2, 0, 5, 0, 3, 0, 1},
    {"NeitherFlagIsFree", false, false, 30, 100, 5, 100, 5, 0, 0},
    {"PriceZeroStillRaisesCoinChanged", true, false, 0, 100, 0, 100, 0, 1, 0},
    // The balance is not checked here: the food lock keeps the player from this.
    {"CoinsShortGoBelowZero", true, false, 30, 10, 0, -20, 0, 1, 0},
};

// A duck, a table with seven dishes, and an open food dialog with one dish button.
class FoodClickTest : public HomeFixture, public ::testing::WithParamInterface<FoodCase> {
protected:
    // Call this after the balances are written and before the first frame, so that the components
    // start with the values of the case.
    void Build(const FoodCase& c, int foodId) {
        Engine::BuildScope scope;
        duck = &runtime.CreateObject("Duck");
        duck->SetTag("Duck");
        duck->AddComponent<Engine::AnimationPlayer>().graph = Kit::DuckGraph();
        duck->AddComponent<Game::Duck>();
        SceneObject& tableObject = runtime.CreateObject("Table");
        tableObject.SetTag("Table");
        // The graph has the one state and no transitions, so the test can read the "Table"
        // parameter without the state ever changing.
        auto graph = std::make_shared<Engine::AnimationGraph>();
        graph->AddParameter("Table");
        graph->AddState("Idle");
        tableObject.AddComponent<Engine::AnimationPlayer>().graph = graph;
        table = &tableObject.AddComponent<Game::Table>();
        // Pointers to the table's own fields, in order, so that the loop below can link Dish1 to
        // food1 and so on up to Dish7 and food7.
        Engine::Ref<SceneObject>* dishes[] = {&table->food1, &table->food2, &table->food3, &table->food4,
                                              &table->food5, &table->food6, &table->food7};
        for (int i = 0; i < 7; ++i) {
            SceneObject& d = runtime.CreateObject("Dish" + std::to_string(i + 1), &tableObject);
            // Hidden from the start, so a dish found active later was switched on by the feeding.
            d.SetActive(false);
            *dishes[i] = &d;
        }
        auto& canvas = Kit::Canvas(runtime);
        dialog = &Kit::UiObject(runtime, canvas, "FoodDialog", {0, 0}, {900, 900}, false);
        dialog->SetTag("FoodDialog");
        dish = &Kit::UiObject(runtime, *dialog, "Dish");
        auto& apply = dish->AddComponent<Game::ApplyFood>();
        apply.foodId = foodId;
        apply.price = c.price;
        apply.isCoin = c.isCoin;
        apply.isDiamond = c.isDiamond;
    }
    // Joins the numbers of the active dishes in rising order: dishes 2 and 5 would give "25", none
    // gives an empty string. A stray extra dish therefore fails the comparison as well as a
    // missing one.
    std::string DishesShown() {
        std::string out;
        for (int i = 1; i <= 7; ++i)
            if (Obj("Dish" + std::to_string(i)).ActiveSelf()) out += std::to_string(i);
        return out;
    }

    SceneObject* duck = nullptr;
    SceneObject* dialog = nullptr;
    SceneObject* dish = nullptr;
    Game::Table* table = nullptr;
};

TEST_P(FoodClickTest, PaysThenClosesTheDialogAndServesTheDish) {
    const FoodCase& c = GetParam();
    Game::Prefs::SetCoin(c.coins);
    Game::Prefs::SetDiamond(c.diamonds);
    Build(c, 5);
    // The money events must come while the dialog is still open, after the store write.
    EventProbe& probe = MakeProbe();
    std::vector<std::string> seen;
    probe.onEvent = [&] {
        // One entry per event, such as "open 70 0". It holds the dialog state and both stored
        // balances, so a single string comparison shows whether the write came before the event
        // and the closing after it.
        seen.push_back(std::string(dialog->ActiveSelf() ? "open" : "closed") + " " +
                       std::to_string(Game::Prefs::GetCoin()) + " " +
                       std::to_string(Game::Prefs::GetDiamond()));
    };
    Game::EventBus::coinChanged.Subscribe<&EventProbe::Seen>(probe);
    Game::EventBus::diamondChanged.Subscribe<&EventProbe::Seen>(probe);
    Frames(1);
    // This small scene has no button that opens the dialog, so the block is set by hand. Without
    // it the later check that feeding lifts the block would prove nothing.
    duck->GetComponent<Game::Duck>()->blockHit = true;

    Tap(*dish);
    const std::string clickTime = Game::Timestamp::Now();
    EXPECT_EQ(Game::Prefs::GetCoin(), c.wantCoins);
    EXPECT_EQ(Game::Prefs::GetDiamond(), c.wantDiamonds);
    EXPECT_EQ(Engine::Trace::Get("coinChanged"), c.coinEvents);
    EXPECT_EQ(Engine::Trace::Get("diamondChanged"), c.diamondEvents);
    const std::string after = "open " + std::to_string(c.wantCoins) + " " + std::to_string(c.wantDiamonds);
    // The vector holds one copy of the expected entry per event: one for the paying cases, and
    // none when neither flag is set, so there the probe must have seen nothing at all.
    EXPECT_EQ(seen, std::vector<std::string>(static_cast<size_t>(c.coinEvents + c.diamondEvents), after));

    EXPECT_FALSE(dialog->ActiveSelf());
    EXPECT_FALSE(duck->GetComponent<Game::Duck>()->blockHit);
    EXPECT_TRUE(duck->GetComponent<Engine::AnimationPlayer>()->GetBool("Food"));
    EXPECT_TRUE(table->animator->GetBool("Table"));
    EXPECT_EQ(DishesShown(), "5");
    EXPECT_EQ(Engine::Trace::Get("playFoodSound"), 1);
    EXPECT_EQ(Game::Prefs::GetLastFoodTime(), clickTime);
}

// Before: the price and the meal time were two commits; a kill between them took the coins.
TEST_P(FoodClickTest, PriceAndMealTimeAreOneCommit) {
    const FoodCase& c = GetParam();
    Game::Prefs::SetCoin(c.coins);
    Game::Prefs::SetDiamond(c.diamonds);
    Build(c, 5);
    Frames(1);
    // Drops the commits made while setting the balances and starting the scene, leaving just those
    // caused by the tap.
    store.commits.clear();
    Tap(*dish);
    std::vector<std::string> keys;
    if (c.isCoin)
        keys.push_back("coin");
    else if (c.isDiamond)
        keys.push_back("diamond");
    // The order inside the commit counts too: currency first, then the two time keys. With neither
    // flag set the two time keys stand alone, while a coin price of 0 still writes "coin".
    keys.insert(keys.end(), {"last_food_time", "last_food_time_utc"});
    // The outer vector has exactly one element, so the same keys spread over two commits would
    // fail.
    EXPECT_EQ(store.CommittedKeys(), std::vector<std::vector<std::string>>{keys});
}

// GoogleTest puts this name into the test's full name, so each row needs its own, made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Prices, FoodClickTest, ::testing::ValuesIn(kFoodCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Choosing a mini-game ----------------------------------------------------

class GameClickTest : public HomeFixture {};

TEST_F(GameClickTest, RecordsThePlayAndRemovesTheBannerBeforeLeaving) {
    SceneObject* button = nullptr;
    // Stays "unset" if the second scene is never built; "none" would mean it was built before any
    // time was stored.
    std::string storedWhenGameLoaded = "unset";
    runtime.RegisterScene(0, "Home", [&] {
        auto& canvas = Kit::Canvas(runtime);
        button = &Kit::UiObject(runtime, canvas, "Game2Button");
        button->AddComponent<Game::ApplyGame>().gameId = 2;
    });
    runtime.RegisterScene(2, "Game2",
                          [&] { storedWhenGameLoaded = store.GetText("last_game_time").value_or("none"); });
    runtime.LoadSceneNow(0);
    EventProbe& probe = MakeProbe();
    std::string atDestroyBanner;
    probe.onEvent = [&] {
        // Captures the stored time and the click count as the banner event is raised. The expected
        // text shows that the time is already written then and the click sound has not yet played.
        atDestroyBanner = store.GetText("last_game_time").value_or("none") + " clicks " +
                          std::to_string(Engine::Trace::Get("playClickSound"));
    };
    Game::EventBus::destroyBanner.Subscribe<&EventProbe::Seen>(probe);
    Frames(1);
    // Set after the scene has started, so the expected time can only come from the tap and not
    // from start-up.
    Engine::Clock::Set(At("2026-12-23T11:30:00Z"));

    Tap(*button);
    EXPECT_EQ(atDestroyBanner, "12/23/2026 11:30:00 clicks 0");
    EXPECT_EQ(Engine::Trace::Get("destroyBanner"), 1);
    EXPECT_EQ(Engine::Trace::Get("playClickSound"), 1);
    EXPECT_EQ(runtime.ActiveSceneName(), "Game2");
    EXPECT_EQ(storedWhenGameLoaded, "12/23/2026 11:30:00");
}

// ---- Going to bed --------------------------------------------------------------

class SleepTest : public HomeFixture {};

TEST_F(SleepTest, DuckAndBedSleepFiveSecondsWithTheButtonsOff) {
    LoadHome();
    // Set to true first, because feeding clears this flag and going to bed must not.
    Get<Game::Duck>("Duck").blockHit = true;
    Tap(Obj("Sleep"));
    EXPECT_TRUE(Param("Duck", "Sleep"));
    EXPECT_TRUE(Param("Bed", "Bed"));
    EXPECT_EQ(State("Duck"), "Sleep");
    EXPECT_EQ(Engine::Trace::Get("playSleepSound"), 1);
    EXPECT_EQ(Game::Prefs::GetLastSleepTime(), Game::Timestamp::Now());
    EXPECT_TRUE(Get<Game::Duck>("Duck").blockHit);  // sleeping leaves the hit blocking alone
    EXPECT_EQ(MainButtonsOn(), 0);

    Seconds(4.9f);
    EXPECT_TRUE(Param("Duck", "Sleep"));
    EXPECT_TRUE(Param("Bed", "Bed"));
    EXPECT_EQ(MainButtonsOn(), 0);
    // Brings the total just past 5 s; the check at 4.9 s and this one enclose the limit from both
    // sides.
    Seconds(0.2f);
    EXPECT_FALSE(Param("Duck", "Sleep"));
    EXPECT_FALSE(Param("Bed", "Bed"));
    EXPECT_EQ(MainButtonsOn(), 5);
    // The parameters are already false here, but the animation states are given one more frame to
    // return to idle.
    Frames(1);
    EXPECT_EQ(State("Duck"), "Idle");
    EXPECT_EQ(State("Bed"), "Idle");
}

// Feeding in the real scene: buttons off until more than 4.167 s, the dish
// for 5 s.
TEST_F(SleepTest, FeedingKeepsTheButtonsOffAndTheDishOnTheTable) {
    // The fifth dish costs 30, so 100 coins must leave 70.
    Game::Prefs::SetCoin(100);
    LoadHome();
    Tap(Obj("Food"));
    Tap(Obj("Food5"));
    EXPECT_EQ(Game::Prefs::GetCoin(), 70);
    EXPECT_TRUE(Obj("Dish5").ActiveSelf());
    Frames(1);
    EXPECT_EQ(MainButtonsOn(), 0);
    Seconds(4.1f);
    EXPECT_EQ(MainButtonsOn(), 0);
    EXPECT_TRUE(Param("Duck", "Food"));
    // Crosses the 4.167 s limit: the check before this step falls at about 4.15 s and the one
    // after it at about 4.25 s. The dish must outlast the buttons' return, as the two run on
    // separate times.
    Seconds(0.1f);
    EXPECT_EQ(MainButtonsOn(), 5);
    EXPECT_FALSE(Param("Duck", "Food"));
    EXPECT_TRUE(Obj("Dish5").ActiveSelf());
    Seconds(0.7f);  // 4.95 s
    EXPECT_TRUE(Obj("Dish5").ActiveSelf());
    // About 5.05 s after the tap, so the dish and the table's parameter must both be cleared by
    // now.
    Seconds(0.1f);
    EXPECT_FALSE(Obj("Dish5").ActiveSelf());
    EXPECT_FALSE(Param("Table", "Table"));
}

}  // namespace
}  // namespace GameTest
