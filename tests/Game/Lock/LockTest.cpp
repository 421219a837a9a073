/*
 * Runs one set of purchase tests over five item families, with a lock lying over its item's button
 * in a dialog. LoadDialog registers a small home scene, loads it and runs a frame; the tests then
 * tap and compare the balance, the ownership in Prefs, the lock's visibility and the event counts.
 * A sale takes the price, stores the ownership, hides the lock and raises the event of the
 * currency paid with. Balances have to be set before the tap, and object pointers are renewed by
 * each LoadDialog.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Game/Scripts/Lock/LockBag.h"
#include "Game/Scripts/Lock/LockCloth.h"
#include "Game/Scripts/Lock/LockGlasses.h"
#include "Game/Scripts/Lock/LockHat.h"
#include "Game/Scripts/Lock/LockRoom1Wall.h"
#include "Game/Scripts/Prefs.h"
#include "tests/Game/Apply/SceneKit.h"
#include "tests/Game/GameFixture.h"

namespace GameTest {
namespace {

using Engine::SceneObject;

// The defaults describe a lock that sells item 2 for 100 coins, so a test names just the fields it
// cares about. A diamond lock must also turn isCoin off, because it is on by default.
struct LockSetup {
    int id = 2;
    int price = 100;
    bool isCoin = true;
    bool isDiamond = false;
};

// One item family as the tests see it.
struct Family {
    const char* name;
    int maxId;
    std::function<void(SceneObject&, const LockSetup&)> addLock;
    // Asks Prefs whether the item with this id is owned, so the tests see what was stored and not
    // what the lock shows.
    bool (*owned)(int);
};

// Gives the lock classes one signature, so that they fit in the table below. IdField picks the
// class's own id member.
template <typename Lock, auto IdField>
void AddLock(SceneObject& o, const LockSetup& s) {
    auto& lock = o.AddComponent<Lock>();
    lock.*IdField = s.id;
    lock.price = s.price;
    lock.isCoin = s.isCoin;
    lock.isDiamond = s.isDiamond;
}

// maxId is the last id that can be sold. The tests use it as the upper edge, and maxId + 1 as the
// first id that must be refused.
const Family kFamilies[] = {
    {"Cloth", 20, AddLock<Game::LockCloth, &Game::LockCloth::clothId>, &Game::Prefs::GetClothAvailability},
    {"Glasses", 8, AddLock<Game::LockGlasses, &Game::LockGlasses::glassesId>,
     &Game::Prefs::GetGlassesAvailability},
    {"Hat", 5, AddLock<Game::LockHat, &Game::LockHat::hatId>, &Game::Prefs::GetHatAvailability},
    {"Bag", 6, AddLock<Game::LockBag, &Game::LockBag::bagId>, &Game::Prefs::GetBagAvailability},
    {"Room1Wall", 20, AddLock<Game::LockRoom1Wall, &Game::LockRoom1Wall::room1WallId>,
     &Game::Prefs::GetRoom1WallAvailability},
};

class LockTest : public GameFixture, public ::testing::WithParamInterface<Family> {
protected:
    // An item dialog holding the item's button with its lock laid over it
    // (a child, so drawn on top). Registered as the home scene and loaded.
    void LoadDialog(const LockSetup& setup) {
        // Kept in a member because the scene builder runs later, inside the load, and reads it
        // through this.
        setup_ = setup;
        // Replaces the game's own home scene for this test.
        runtime.RegisterScene(0, "Home", [this] {
            auto& canvas = Kit::Canvas(runtime);
            dialog = &Kit::UiObject(runtime, canvas, "Dialog", {0, 0}, {800, 800}, false);
            item = &Kit::UiObject(runtime, *dialog, "Item");
            // The count is not reset by a new load, so it adds up over all dialogs that one test
            // opens.
            item->GetComponent<Engine::Button>()->onClick.Add([this] { ++itemClicks; });
            lock = &Kit::UiObject(runtime, *item, "Lock");
            GetParam().addLock(*lock, setup_);
        });
        runtime.LoadSceneNow(0);
        Frames(1);
    }
    // Refers to the item of the latest LoadDialog call, since that call replaces setup_.
    bool Owned() const { return GetParam().owned(setup_.id); }

    LockSetup setup_;
    SceneObject* dialog = nullptr;
    SceneObject* item = nullptr;
    SceneObject* lock = nullptr;
    int itemClicks = 0;
};

TEST_P(LockTest, FirstLaunchHidesTheLockOfItemOneOnly) {
    LoadDialog({.id = 1});
    EXPECT_FALSE(lock->ActiveSelf());
    LoadDialog({.id = 2});
    EXPECT_TRUE(lock->ActiveSelf());
    LoadDialog({.id = GetParam().maxId});
    EXPECT_TRUE(lock->ActiveSelf());
}

TEST_P(LockTest, ExactBalanceBuysTheItemAndTheLockTakesTheTap) {
    Game::Prefs::SetCoin(100);
    LoadDialog({.id = 2, .price = 100, .isCoin = true});
    Tap(*item);  // lands on the lock drawn over the button
    EXPECT_EQ(itemClicks, 0);
    EXPECT_EQ(Game::Prefs::GetCoin(), 0);
    EXPECT_TRUE(Owned());
    EXPECT_FALSE(lock->ActiveSelf());
    EXPECT_EQ(Engine::Trace::Get("coinChanged"), 1);
    EXPECT_EQ(Engine::Trace::Get("diamondChanged"), 0);
    EXPECT_EQ(Engine::Trace::Get("playClickSound"), 1);
    // The lock is now hidden, so the same tap reaches the item. The button built here has just the
    // counting handler, which is why the click sound stays at 1: the first sound came from the
    // lock.
    Tap(*item);  // now the item's own button gets it
    EXPECT_EQ(itemClicks, 1);
    EXPECT_EQ(Engine::Trace::Get("playClickSound"), 1);
}

struct NoSaleCase {
    const char* name;
    LockSetup setup;
    int coins;
    int diamonds;
};

TEST_P(LockTest, BalanceShortByOneChangesNothing) {
    // Each row leaves a different way to sell by mistake: paying a coin price with 1000 diamonds
    // or the reverse, adding 99 and 99 together, or giving away an item of price 0 that has no
    // currency flag.
    for (const NoSaleCase& c : {
             NoSaleCase{"coins 99", {.id = 2, .price = 100, .isCoin = true}, 99, 1000},
             NoSaleCase{"diamonds 99", {.id = 2, .price = 100, .isCoin = false, .isDiamond = true}, 1000, 99},
             NoSaleCase{"both short", {.id = 2, .price = 100, .isCoin = true, .isDiamond = true}, 99, 99},
             NoSaleCase{
                 "no currency", {.id = 2, .price = 0, .isCoin = false, .isDiamond = false}, 1000, 1000},
         }) {
        SCOPED_TRACE(c.name);
        // Trace counts would otherwise carry over from the previous row.
        Engine::Trace::Reset();
        Game::Prefs::SetCoin(c.coins);
        Game::Prefs::SetDiamond(c.diamonds);
        LoadDialog(c.setup);
        Tap(*lock);
        EXPECT_EQ(Game::Prefs::GetCoin(), c.coins);
        EXPECT_EQ(Game::Prefs::GetDiamond(), c.diamonds);
        EXPECT_FALSE(Owned());
        EXPECT_TRUE(lock->ActiveSelf());
        EXPECT_EQ(Engine::Trace::Get("coinChanged") + Engine::Trace::Get("diamondChanged"), 0);
        // The lock still answers the tap with a click, even though nothing is sold.
        EXPECT_EQ(Engine::Trace::Get("playClickSound"), 1);
        EXPECT_EQ(itemClicks, 0);
    }
}

TEST_P(LockTest, CoinsAreTriedFirstThenDiamonds) {
    Game::Prefs::SetCoin(10);
    Game::Prefs::SetDiamond(150);
    // 10 coins do not cover 100, so the lock falls back to diamonds and leaves 150 - 100 = 50. The
    // coins are not used as part payment.
    LoadDialog({.id = 3, .price = 100, .isCoin = true, .isDiamond = true});
    Tap(*lock);
    EXPECT_EQ(Game::Prefs::GetCoin(), 10);
    EXPECT_EQ(Game::Prefs::GetDiamond(), 50);
    EXPECT_TRUE(Owned());
    EXPECT_EQ(Engine::Trace::Get("diamondChanged"), 1);
    EXPECT_EQ(Engine::Trace::Get("coinChanged"), 0);

    Game::Prefs::SetCoin(100);
    // A new id is needed because item 3 is now owned and its lock would be hidden. Both balances
    // are 100 and 50 here, so coins pay and the diamonds stay at 50.
    LoadDialog({.id = 4, .price = 100, .isCoin = true, .isDiamond = true});
    Tap(*lock);
    EXPECT_EQ(Game::Prefs::GetCoin(), 0);
    EXPECT_EQ(Game::Prefs::GetDiamond(), 50);
    EXPECT_EQ(Engine::Trace::Get("coinChanged"), 1);
}

TEST_P(LockTest, PriceZeroGivesTheItemAwayAndStillRaises) {
    // A balance of 0 covers a price of 0, so this runs the normal sale. The currency flag is what
    // separates it from the unsold "no currency" row above.
    LoadDialog({.id = 2, .price = 0, .isCoin = false, .isDiamond = true});
    Tap(*lock);
    EXPECT_TRUE(Owned());
    EXPECT_FALSE(lock->ActiveSelf());
    EXPECT_EQ(Engine::Trace::Get("diamondChanged"), 1);
}

TEST_P(LockTest, BoughtItemStaysUnlockedAcrossDialogOpeningsAndLoads) {
    Game::Prefs::SetCoin(500);
    LoadDialog({.id = 2, .price = 100});
    Tap(*lock);
    ASSERT_TRUE(Owned());
    dialog->SetActive(false);
    Frames(1);
    dialog->SetActive(true);
    EXPECT_FALSE(lock->ActiveSelf());
    LoadDialog({.id = 2, .price = 100});  // the game restarted
    EXPECT_FALSE(lock->ActiveSelf());
    // 500 - 100 = 400: the price was taken once, and neither reopening nor reloading took it
    // again.
    EXPECT_EQ(Game::Prefs::GetCoin(), 400);
}

TEST_P(LockTest, OpeningTheDialogRefreshesTheLock) {
    LoadDialog({.id = 2, .price = 100});
    ASSERT_TRUE(lock->ActiveSelf());
    dialog->SetActive(false);
    // Ownership is set in all five families, because the test does not know which setter belongs
    // to its parameter. The lock under test reads its own family.
    Game::Prefs::SetClothAvailability(2, true);
    Game::Prefs::SetGlassesAvailability(2, true);
    Game::Prefs::SetHatAvailability(2, true);
    Game::Prefs::SetBagAvailability(2, true);
    Game::Prefs::SetRoom1WallAvailability(2, true);
    dialog->SetActive(true);
    // No frame runs after the dialog is shown, so the lock must refresh during the activation
    // itself.
    EXPECT_FALSE(lock->ActiveSelf());
}

// The key each family stores ownership of item `id` under.
std::string AvailabilityKey(const std::string& family, int id) {
    // A name that matches none of the four falls through to "bag", so a new family needs its own
    // branch. For example, Room1Wall and 7 give room_1_wall_7_availability.
    const std::string prefix = family == "Room1Wall" ? "room_1_wall"
                               : family == "Glasses" ? "glasses"
                               : family == "Cloth"   ? "cloth"
                               : family == "Hat"     ? "hat"
                                                     : "bag";
    return prefix + "_" + std::to_string(id) + "_availability";
}

// Every id of the family, the last one included, in coins and in diamonds: the
// price and the ownership are one commit under the item's own key. Before: two
// commits, so a kill between them took the money and left the item locked.
TEST_P(LockTest, EveryItemIsBoughtInOneCommitUnderItsOwnKey) {
    for (int id = 2; id <= GetParam().maxId; ++id) {
        for (const bool coins : {true, false}) {
            SCOPED_TRACE(std::to_string(id) + (coins ? " coins" : " diamonds"));
            Game::Prefs::SetCoin(coins ? 40 : 0);
            // The other currency is set to 0, so the sale can be paid for in one way.
            Game::Prefs::SetDiamond(coins ? 0 : 40);
            LoadDialog({.id = id, .price = 40, .isCoin = coins, .isDiamond = !coins});
            ASSERT_TRUE(lock->ActiveSelf());
            // Cleared just before the tap, so that the balances set above do not appear among the
            // commits.
            store.commits.clear();
            Tap(*lock);
            EXPECT_FALSE(lock->ActiveSelf());
            const std::string key = AvailabilityKey(GetParam().name, id);
            // The outer list holds commits and the inner one their keys. One inner list with two
            // keys means that price and ownership were written together, with the balance first.
            EXPECT_EQ(store.CommittedKeys(),
                      (std::vector<std::vector<std::string>>{{coins ? "coin" : "diamond", key}}));
            EXPECT_EQ(store.GetInt(key), 1);
            EXPECT_TRUE(Owned());
            store.Delete(key);  // the next round buys it again with the other currency
        }
    }
}

TEST_P(LockTest, IdOutsideTheFamilyIsNeverSold) {
    // The ids just outside both ends: 0 and, for Cloth, 21. The lock stays shown and clicks, but
    // 1000 coins do not buy anything.
    for (int id : {0, GetParam().maxId + 1}) {
        SCOPED_TRACE(id);
        Engine::Trace::Reset();
        Game::Prefs::SetCoin(1000);
        LoadDialog({.id = id, .price = 100});
        EXPECT_TRUE(lock->ActiveSelf());
        Tap(*lock);
        EXPECT_EQ(Game::Prefs::GetCoin(), 1000);
        EXPECT_TRUE(lock->ActiveSelf());
        EXPECT_EQ(Engine::Trace::Get("coinChanged"), 0);
        EXPECT_EQ(Engine::Trace::Get("playClickSound"), 1);
    }
}

// The family name becomes part of the test name, so a failure tells which lock class it belongs
// to.
INSTANTIATE_TEST_SUITE_P(Families, LockTest, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace GameTest
