/*
 * Checks when a food lock is shown: while the balance of its currency is below its price, as read
 * at start and again when a balance event is raised. Each test builds locks on a bare canvas, runs
 * one frame so that they start, then changes a balance and looks at ActiveSelf straight away,
 * without another frame. Unlike an item lock, a food lock comes back when the money is spent.
 */
#include <gtest/gtest.h>

#include "Game/Scripts/Lock/LockCloth.h"
#include "Game/Scripts/Lock/LockFood.h"
#include "Game/Scripts/Prefs.h"
#include "tests/Game/Apply/SceneKit.h"
#include "tests/Game/GameFixture.h"

namespace GameTest {
namespace {

using Engine::SceneObject;

class LockFoodTest : public GameFixture {
protected:
    SceneObject& FoodLock(SceneObject& parent, const char* name, int price, bool isCoin, bool isDiamond) {
        auto& o = Kit::UiObject(runtime, parent, name);
        auto& lock = o.AddComponent<Game::LockFood>();
        lock.price = price;
        lock.isCoin = isCoin;
        lock.isDiamond = isDiamond;
        return o;
    }
    void SetCoins(int coins) {
        // The balance is stored before the event is raised, because a lock that answers the event
        // has to find the new value. The same order holds for diamonds.
        Game::Prefs::SetCoin(coins);
        Game::EventBus::coinChanged.Raise();
    }
    void SetDiamonds(int diamonds) {
        Game::Prefs::SetDiamond(diamonds);
        Game::EventBus::diamondChanged.Raise();
    }
};

TEST_F(LockFoodTest, CoinLockIsShownBelowThePriceOnly) {
    SceneObject* lock;
    {
        Engine::BuildScope scope;
        lock = &FoodLock(Kit::Canvas(runtime), "LockFood5", 30, true, false);
    }
    Frames(1);
    EXPECT_TRUE(lock->ActiveSelf());  // first launch: 0 coins
    // The edge lies at the price itself: 29 coins keep a lock of 30 shown, 30 hide it. The values
    // also go back down, to 0 and -1, so the lock must reappear.
    for (auto [coins, shown] :
         {std::pair{29, true}, {30, false}, {31, false}, {0, true}, {-1, true}, {1000, false}}) {
        SetCoins(coins);
        EXPECT_EQ(lock->ActiveSelf(), shown) << coins << " coins";
    }
    SetDiamonds(0);  // the diamond balance alone leaves it as it was
    EXPECT_FALSE(lock->ActiveSelf());
    SetCoins(5);
    // Coins are at 5, below 30, and no amount of diamonds makes up for that in a coin lock.
    SetDiamonds(10000);
    EXPECT_TRUE(lock->ActiveSelf());
}

TEST_F(LockFoodTest, StartReadsTheBalanceOfItsCurrency) {
    Game::Prefs::SetCoin(30);
    Game::Prefs::SetDiamond(1);
    SceneObject *coin, *diamond, *both, *neither;
    {
        Engine::BuildScope scope;
        auto& canvas = Kit::Canvas(runtime);
        coin = &FoodLock(canvas, "Coin", 30, true, false);
        diamond = &FoodLock(canvas, "Diamond", 2, false, true);
        // With 30 coins and 1 diamond the two currencies disagree about a price of 30, so the
        // hidden state shows that coins decide.
        both = &FoodLock(canvas, "Both", 30, true, true);
        neither = &FoodLock(canvas, "Neither", 1000, false, false);
    }
    Frames(1);
    EXPECT_FALSE(coin->ActiveSelf());
    EXPECT_TRUE(diamond->ActiveSelf());
    EXPECT_FALSE(both->ActiveSelf());
    EXPECT_TRUE(neither->ActiveSelf());

    SetDiamonds(2);
    EXPECT_FALSE(diamond->ActiveSelf());
    SetDiamonds(0);  // a lock with both flags follows the coins only
    EXPECT_FALSE(both->ActiveSelf());
    SetCoins(29);
    EXPECT_TRUE(both->ActiveSelf());
    EXPECT_TRUE(coin->ActiveSelf());
    EXPECT_TRUE(diamond->ActiveSelf());

    // Hidden by hand first, since a lock without a currency would otherwise be shown already and a
    // wrong change to shown would go unseen.
    neither->SetActive(false);  // never shown or hidden by code
    SetCoins(0);
    SetDiamonds(0);
    EXPECT_FALSE(neither->ActiveSelf());
}

TEST_F(LockFoodTest, BuyingAnItemShowsTheFoodLockAtOnce) {
    Game::Prefs::SetCoin(60);
    SceneObject *food, *itemLock;
    {
        Engine::BuildScope scope;
        auto& canvas = Kit::Canvas(runtime);
        food = &FoodLock(canvas, "LockFood5", 30, true, false);
        itemLock = &Kit::UiObject(runtime, canvas, "LockCloth3", {0, 400});
        auto& lock = itemLock->AddComponent<Game::LockCloth>();
        lock.clothId = 3;
        lock.price = 40;
        lock.isCoin = true;
    }
    Frames(1);
    ASSERT_FALSE(food->ActiveSelf());
    Tap(*itemLock);
    // 60 - 40 leaves 20 coins, below the dish's 30, so the purchase itself must bring the food
    // lock back.
    EXPECT_EQ(Game::Prefs::GetCoin(), 20);
    EXPECT_TRUE(food->ActiveSelf());
}

TEST_F(LockFoodTest, UnsubscribesWhenDestroyed) {
    runtime.RegisterScene(0, "Home", [this] { FoodLock(Kit::Canvas(runtime), "LockFood2", 5, true, false); });
    runtime.RegisterScene(1, "Game1", [] {});
    runtime.LoadSceneNow(0);
    Frames(1);
    // A coin lock subscribes to both events, whatever its flags are.
    EXPECT_EQ(Game::EventBus::coinChanged.HandlerCount(), 1u);
    EXPECT_EQ(Game::EventBus::diamondChanged.HandlerCount(), 1u);
    runtime.LoadSceneNow(1);
    // Loading the empty scene destroys the lock. A handler left behind would be called for an
    // object that is gone.
    EXPECT_EQ(Game::EventBus::coinChanged.HandlerCount(), 0u);
    EXPECT_EQ(Game::EventBus::diamondChanged.HandlerCount(), 0u);
}

}  // namespace
}  // namespace GameTest
