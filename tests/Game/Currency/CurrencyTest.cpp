/*
 * Tests the coin and diamond counters and the buttons that grant currency. A balance lives in
 * Prefs; a counter reads it when it starts and again when its own currency's event is raised, so
 * storing a balance alone doesn't refresh the text. The tests therefore store first and raise
 * second. Grant buttons do both on every tap, which links the whole path from a tap to the text on
 * screen.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Engine/UI/Image.h"
#include "Game/Scripts/Apply/ApplyCoin.h"
#include "Game/Scripts/Apply/ApplyDiamond.h"
#include "Game/Scripts/Coin.h"
#include "Game/Scripts/Diamond.h"
#include "Game/Scripts/Prefs.h"
#include "tests/Game/Apply/SceneKit.h"
#include "tests/Game/GameFixture.h"

namespace GameTest {
namespace {

using Engine::SceneObject;

class CurrencyTest : public GameFixture {
protected:
    // Builds one counter, at the root when parent is null. The Text goes on before the currency
    // component, which shows its number in it.
    SceneObject& Counter(SceneObject* parent, const char* name, bool diamond) {
        auto& o = runtime.CreateObject(name, parent);
        o.AddComponent<Engine::Text>();
        if (diamond) {
            o.AddComponent<Game::Diamond>();
        } else {
            o.AddComponent<Game::Coin>();
        }
        return o;
    }
    static std::string TextOf(SceneObject& o) { return o.GetComponent<Engine::Text>()->GetText(); }
};

TEST_F(CurrencyTest, FirstLaunchCountersShowZero) {
    SceneObject *coin, *diamond;
    {
        Engine::BuildScope scope;
        coin = &Counter(nullptr, "CoinCounter", false);
        diamond = &Counter(nullptr, "DiamondCounter", true);
    }
    Frames(1);
    EXPECT_EQ(TextOf(*coin), "0");
    EXPECT_EQ(TextOf(*diamond), "0");
}

class CounterTextTest : public CurrencyTest,
                        public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(CounterTextTest, ShowsPlainDecimal) {
    const auto [balance, text] = GetParam();
    // Stored before the counters exist and with no event raised, so the text checked below comes
    // from their start alone.
    Game::Prefs::SetCoin(balance);
    Game::Prefs::SetDiamond(balance);
    SceneObject *coin, *diamond;
    {
        Engine::BuildScope scope;
        coin = &Counter(nullptr, "CoinCounter", false);
        diamond = &Counter(nullptr, "DiamondCounter", true);
    }
    Frames(1);
    EXPECT_EQ(TextOf(*coin), text);
    EXPECT_EQ(TextOf(*diamond), text);
}

// The extremes are here because INT_MIN has no positive int counterpart: code that negates the
// number before printing it would overflow. 1234567 shows that no thousands separators are added.
INSTANTIATE_TEST_SUITE_P(Balances, CounterTextTest,
                         ::testing::Values(std::pair{-5, "-5"}, std::pair{1234567, "1234567"},
                                           std::pair{INT_MAX, "2147483647"},
                                           std::pair{INT_MIN, "-2147483648"}));

TEST_F(CurrencyTest, EveryCounterOfTheCurrencyFollowsItsOwnEvent) {
    SceneObject *a, *b, *d;
    {
        Engine::BuildScope scope;
        a = &Counter(nullptr, "CoinA", false);
        b = &Counter(nullptr, "CoinB", false);
        d = &Counter(nullptr, "Diamonds", true);
    }
    Frames(1);
    // Both balances are stored before either event, so a counter that listened to the wrong event
    // would show up: after coinChanged the diamond text must still be 0.
    Game::Prefs::SetCoin(42);
    Game::Prefs::SetDiamond(7);
    Game::EventBus::coinChanged.Raise();
    EXPECT_EQ(TextOf(*a), "42");
    EXPECT_EQ(TextOf(*b), "42");
    EXPECT_EQ(TextOf(*d), "0");  // no diamondChanged yet
    Game::EventBus::diamondChanged.Raise();
    EXPECT_EQ(TextOf(*d), "7");
}

TEST_F(CurrencyTest, CounterInAHiddenDialogIsCurrentWhenShown) {
    SceneObject *dialog, *coin;
    {
        Engine::BuildScope scope;
        dialog = &runtime.CreateObject("Dialog");
        coin = &Counter(dialog, "CoinCounter", false);
    }
    Frames(1);
    // Hidden only after the counter has started. It must keep its subscription while inactive, as
    // the text is checked once before the dialog is shown again.
    dialog->SetActive(false);
    Game::Prefs::SetCoin(13);
    Game::EventBus::coinChanged.Raise();
    EXPECT_EQ(TextOf(*coin), "13");
    dialog->SetActive(true);
    EXPECT_EQ(TextOf(*coin), "13");
}

TEST_F(CurrencyTest, CountersOfAnUnloadedSceneGetNoEvents) {
    SceneObject* counter = nullptr;
    // Both scene builders write to the same captured variable, so counter points to the coin
    // counter of the scene loaded last.
    runtime.RegisterScene(0, "Home", [&] {
        counter = &Counter(nullptr, "CoinCounter", false);
        Counter(nullptr, "DiamondCounter", true);
    });
    runtime.RegisterScene(1, "Other", [&] { counter = &Counter(nullptr, "OtherCounter", false); });
    runtime.LoadSceneNow(0);
    Frames(1);
    // The counts are exact, so another coinChanged or diamondChanged subscriber in either scene
    // would need these numbers changed.
    EXPECT_EQ(Game::EventBus::coinChanged.HandlerCount(), 1u);
    EXPECT_EQ(Game::EventBus::diamondChanged.HandlerCount(), 1u);
    runtime.LoadSceneNow(1);
    Frames(1);
    EXPECT_EQ(Game::EventBus::coinChanged.HandlerCount(), 1u);
    // Unloading must remove the old handlers. The coin count of 1 alone can't prove which counter
    // is left, but no diamond counter exists in the second scene, so that count has to drop to 0.
    EXPECT_EQ(Game::EventBus::diamondChanged.HandlerCount(), 0u);
    Game::Prefs::SetCoin(3);
    Game::EventBus::coinChanged.Raise();
    EXPECT_EQ(TextOf(*counter), "3");
}

// One run of a grant button: start is the balance before, count the amount per tap and clicks the
// number of taps. The expected result is start + count * clicks, held at INT_MAX: 1 + 2 * 3 gives
// 7.
struct GrantCase {
    const char* name;
    bool diamond;
    int count;
    int start;
    int clicks;
    int expected;
};

class GrantTest : public CurrencyTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(GrantTest, EveryClickGrantsAgainAndRaisesTheEvent) {
    const GrantCase& c = GetParam();
    if (c.diamond) {
        Game::Prefs::SetDiamond(c.start);
    } else {
        Game::Prefs::SetCoin(c.start);
    }
    SceneObject *button, *counter;
    {
        Engine::BuildScope scope;
        auto& canvas = Kit::Canvas(runtime);
        button = &Kit::UiObject(runtime, canvas, "Grant");
        // The amount is set inside the build scope, before the first frame and the first tap.
        if (c.diamond) {
            button->AddComponent<Game::ApplyDiamond>().diamondCount = c.count;
        } else {
            button->AddComponent<Game::ApplyCoin>().coinCount = c.count;
        }
        counter = &Counter(nullptr, "Counter", c.diamond);
    }
    Frames(1);
    // Each tap adds to the balance the previous one left. In the saturating case it goes from
    // INT_MAX - 7 to INT_MAX - 2, then to INT_MAX, and stays there on the third tap.
    for (int i = 0; i < c.clicks; ++i) Tap(*button);
    const char* event = c.diamond ? "diamondChanged" : "coinChanged";
    const char* other = c.diamond ? "coinChanged" : "diamondChanged";
    EXPECT_EQ(c.diamond ? Game::Prefs::GetDiamond() : Game::Prefs::GetCoin(), c.expected);
    // One event per tap is expected even when the amount is 0 or the balance is already at the
    // top, so a grant mustn't skip the event for an unchanged balance.
    EXPECT_EQ(Engine::Trace::Get(event), c.clicks);
    EXPECT_EQ(Engine::Trace::Get(other), 0);
    // The counter started with the old balance, so the right text here means that the event came
    // after the new balance was stored.
    EXPECT_EQ(TextOf(*counter), std::to_string(c.expected));
    EXPECT_EQ(Engine::Trace::Get("playClickSound"), 0);  // grants play no sound of their own
}

// A negative amount takes currency away and may go below zero: 10 - 3 * 4 gives -2, with no floor
// at 0.
INSTANTIATE_TEST_SUITE_P(Grants, GrantTest,
                         ::testing::Values(GrantCase{"TenCoinClicks", false, 5, 0, 10, 50},
                                           GrantCase{"ThreeDiamondClicks", true, 2, 1, 3, 7},
                                           GrantCase{"ZeroStillRaises", false, 0, 8, 2, 8},
                                           GrantCase{"NegativeTakesAway", true, -4, 10, 3, -2},
                                           GrantCase{"SaturatesAtTheTop", false, 5, INT_MAX - 7, 3, INT_MAX}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace GameTest
