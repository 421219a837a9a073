// The home scene's wiring: names, tags, locks with their prices and
// currencies, what is shown at load, and the developer panel.

#include <functional>
#include <string>
#include <vector>

#include "Engine/UI/Image.h"
#include "Engine/UI/UiRect.h"
#include "Game/Scripts/Apply/ApplyCoin.h"
#include "Game/Scripts/Apply/ApplyDiamond.h"
#include "Game/Scripts/Apply/ApplyFood.h"
#include "Game/Scripts/Apply/ApplyGame.h"
#include "Game/Scripts/Lock/LockBag.h"
#include "Game/Scripts/Lock/LockCloth.h"
#include "Game/Scripts/Lock/LockFood.h"
#include "Game/Scripts/Lock/LockGlasses.h"
#include "Game/Scripts/Lock/LockHat.h"
#include "Game/Scripts/Lock/LockRoom1Wall.h"
#include "Game/Scripts/Prefs.h"
#include "tests/Game/Home/HomeFixture.h"

namespace GameTest {
namespace {

using Engine::SceneObject;

// A price as the game's price list gives it: amount and currency ('c' coins, 'd' diamonds).
struct Price {
    // Item 1 has no entry in a family's price list, so a list of Price values begins with what
    // item 2 costs.
    int amount;
    // The tests compare this with 'c' and with 'd' separately, so another character, such as the
    // '-' of the free dish, expects both currency flags to be false.
    char currency;
};

// The common shape into which the five lock classes are read, so that one loop can check them
// although each class keeps its id in a field of a different name.
struct LockFacts {
    int id, price;
    bool isCoin, isDiamond;
};

// IdField is a pointer to the id member of the lock class, fixed at compile time. Price and the
// two flags have the same name in all five classes, so they need no such parameter.
template <typename Lock, auto IdField>
std::function<LockFacts(SceneObject&)> Reader() {
    return [](SceneObject& o) -> LockFacts {
        auto* l = o.GetComponent<Lock>();
        // An object without this lock gives id -1. The loop asks for ids from 2 up, so the caller
        // sees a failed comparison instead of a null dereference.
        if (!l) return {-1, -1, false, false};
        return {l->*IdField, l->price, l->isCoin, l->isDiamond};
    };
}

struct FamilyPrices {
    const char* name;           // item buttons <name>1.., locks Lock<name>2..
    std::vector<Price> prices;  // items 2..
    std::function<LockFacts(SceneObject&)> read;
};

// Builds count coin prices that start at first and rise by step: Steps(20, 10, 16) gives 20, 30
// and so on up to 20 + 10 * 15 = 170. A count of 0 gives an empty list.
std::vector<Price> Steps(int first, int step, int count) {
    std::vector<Price> out;
    for (int i = 0; i < count; ++i) out.push_back({first + step * i, 'c'});
    return out;
}
// The first list is taken by value and extended, so the caller's own list stays as it was, and the
// order is all of a followed by all of b.
std::vector<Price> Join(std::vector<Price> a, const std::vector<Price>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<FamilyPrices>& Families() {
    // Built on the first call and kept for the rest of the run. The length of a price list also
    // sets how many items the test expects: 16 coin steps and 3 diamond prices are 19 locks, so 20
    // cloths. Adding an item to the scene means adding its price here.
    static const std::vector<FamilyPrices> families = {
        {"Cloth", Join(Steps(20, 10, 16), {{3, 'd'}, {4, 'd'}, {5, 'd'}}),
         Reader<Game::LockCloth, &Game::LockCloth::clothId>()},
        {"Glasses",
         {{30, 'c'}, {45, 'c'}, {60, 'c'}, {75, 'c'}, {90, 'c'}, {110, 'c'}, {3, 'd'}},
         Reader<Game::LockGlasses, &Game::LockGlasses::glassesId>()},
        {"Hat", {{40, 'c'}, {70, 'c'}, {100, 'c'}, {4, 'd'}}, Reader<Game::LockHat, &Game::LockHat::hatId>()},
        {"Bag",
         {{35, 'c'}, {55, 'c'}, {80, 'c'}, {120, 'c'}, {3, 'd'}},
         Reader<Game::LockBag, &Game::LockBag::bagId>()},
        {"Room1Wall", Join(Steps(25, 10, 16), {{2, 'd'}, {3, 'd'}, {4, 'd'}}),
         Reader<Game::LockRoom1Wall, &Game::LockRoom1Wall::room1WallId>()},
    };
    return families;
}

class HomeSceneTest : public HomeFixture {};

TEST_F(HomeSceneTest, EveryItemButItemOneHasALockWithItsPrice) {
    LoadHome();
    for (const FamilyPrices& f : Families()) {
        // Item 1 has no price, hence the extra one: the 4 hat prices give 5 hats.
        const int count = static_cast<int>(f.prices.size()) + 1;
        // Item 1 must have no lock, neither as a child of its button nor under the bare lock name.
        EXPECT_EQ(runtime.FindPath(std::string(f.name) + "1/Lock" + f.name + "1"), nullptr) << f.name;
        EXPECT_EQ(runtime.FindPath(std::string("Lock") + f.name + "1"), nullptr) << f.name;
        // The item after the last priced one must not exist. Without this check the loop below
        // would pass over an extra button that has no price in the list.
        EXPECT_EQ(runtime.FindPath(std::string(f.name) + std::to_string(count + 1)), nullptr) << f.name;
        for (int id = 2; id <= count; ++id) {
            const std::string item = f.name + std::to_string(id);
            SceneObject& lock = Obj("Lock" + item);
            SCOPED_TRACE(lock.Path());
            // The lock lies over its item's button and takes the tap with a button of its own.
            EXPECT_EQ(lock.Parent(), &Obj(item));
            // With equal sizes no rim of the item's button is left around the lock to take a tap
            // meant for it.
            EXPECT_EQ(lock.GetComponent<Engine::UiRect>()->size,
                      Obj(item).GetComponent<Engine::UiRect>()->size);
            EXPECT_NE(lock.GetComponent<Engine::Button>(), nullptr);
            // The list starts at item 2, so id 2 reads index 0 and the last id, count, reads index
            // count - 2, the final entry.
            const Price& want = f.prices[static_cast<size_t>(id - 2)];
            const LockFacts got = f.read(lock);
            EXPECT_EQ(got.id, id);
            EXPECT_EQ(got.price, want.amount);
            EXPECT_EQ(got.isCoin, want.currency == 'c');
            EXPECT_EQ(got.isDiamond, want.currency == 'd');
        }
    }
}

TEST_F(HomeSceneTest, DishesAndTheirLocksShareOnePrice) {
    LoadHome();
    // Unlike the family lists this one includes item 1, so dish i is at index i - 1. Dish 1 costs
    // 0 and has neither currency flag.
    const Price dishes[] = {{0, '-'}, {5, 'c'}, {10, 'c'}, {20, 'c'}, {30, 'c'}, {50, 'c'}, {2, 'd'}};
    EXPECT_EQ(runtime.FindPath("LockFood1"), nullptr);
    for (int i = 1; i <= 7; ++i) {
        const std::string name = "Food" + std::to_string(i);
        SCOPED_TRACE(name);
        const auto& food = Get<Game::ApplyFood>(name);
        const Price& want = dishes[i - 1];
        EXPECT_EQ(food.foodId, i);
        EXPECT_EQ(food.price, want.amount);
        EXPECT_EQ(food.isCoin, want.currency == 'c');
        EXPECT_EQ(food.isDiamond, want.currency == 'd');
        // Dish 1 is free and has no lock, as checked before the loop, so the lock comparison
        // starts with dish 2.
        if (i == 1) continue;
        SceneObject& lock = Obj("LockFood" + std::to_string(i));
        EXPECT_EQ(lock.Parent(), &Obj(name));
        const auto* l = lock.GetComponent<Game::LockFood>();
        // A fatal check, because the lines below dereference the pointer.
        ASSERT_NE(l, nullptr);
        // The dish and its lock each hold their own price and flags, so a change of one has to be
        // made in the other too.
        EXPECT_EQ(l->price, food.price);
        EXPECT_EQ(l->isCoin, food.isCoin);
        EXPECT_EQ(l->isDiamond, food.isDiamond);
    }
}

// Checks ActiveInHierarchy rather than an object's own flag, so a dialog counts as closed when a
// parent hides it, and a shown object needs all its parents active.
TEST_F(HomeSceneTest, LoadsWithEveryDialogClosedAndTheHomeScreenShown) {
    LoadHome();
    for (const char* dialog : {"ShopDialog", "FoodDialog", "GameDialog", "ClothDialog", "GlassesDialog",
                               "HatDialog", "BagDialog", "Room1WallDialog", "DailyRewardDialog", "Present"})
        EXPECT_FALSE(Obj(dialog).ActiveInHierarchy()) << dialog;
    for (const char* shown :
         {"Duck", "Table", "Bed", "Shower", "House", "CoinCounter", "DiamondCounter", "MusicToggle",
          "ProgressFood", "ProgressGame", "ProgressWash", "ProgressSleep", "ProgressDay", "DayText"})
        EXPECT_TRUE(Obj(shown).ActiveInHierarchy()) << shown;
    for (const char* tag :
         {"Duck", "Table", "Bed", "Shower", "House", "Rain", "Shop", "Game", "Food", "Wash", "Sleep"})
        EXPECT_EQ(Obj(tag).Tag(), tag);
    EXPECT_EQ(MainButtonsOn(), 5);
    EXPECT_EQ(Get<Engine::Text>("CoinCounter").text, "0");
    EXPECT_EQ(Get<Engine::Text>("DiamondCounter").text, "0");
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Get<Game::ApplyGame>("Game" + std::to_string(i) + "Button").gameId, i);
    // The panel is absent from the scene loaded here, not merely hidden, so the lookup by path
    // finds nothing.
    EXPECT_EQ(runtime.FindPath("DevPanel"), nullptr);
    // The changers put the stored (default) items on and store them.
    for (const char* key : {"cloth_id", "glasses_id", "hat_id", "bag_id", "room_1_wall_id"})
        EXPECT_EQ(store.GetInt(key), 1) << key;
}

TEST_F(HomeSceneTest, DevPanelGrantsCoinsAndDiamondsOnEveryClick) {
    // The scenes are registered again with the dev flag before the load, since the flag has to be
    // known when the home scene is built.
    Game::RegisterScenes(runtime, {.dev = true});
    ASSERT_TRUE(runtime.LoadSceneNow(0));
    Frames(1, 0.0f);
    ASSERT_TRUE(Obj("DevPanel").ActiveInHierarchy());
    Tap(Obj("GrantCoins"));
    Tap(Obj("GrantCoins"));
    // The expected balance comes from the button's own coinCount, so the grant can be retuned
    // without editing the test. The next check rules out a grant of 0, for which 2 * 0 would also
    // match.
    EXPECT_EQ(Game::Prefs::GetCoin(), 2 * Get<Game::ApplyCoin>("GrantCoins").coinCount);
    EXPECT_GT(Game::Prefs::GetCoin(), 0);
    EXPECT_EQ(Get<Engine::Text>("CoinCounter").text, std::to_string(Game::Prefs::GetCoin()));
    // Two taps must raise two events. One merged event would leave the same balance and counter
    // text, so this count is what tells them apart.
    EXPECT_EQ(Engine::Trace::Get("coinChanged"), 2);
    Tap(Obj("GrantDiamonds"));
    EXPECT_EQ(Game::Prefs::GetDiamond(), Get<Game::ApplyDiamond>("GrantDiamonds").diamondCount);
    EXPECT_EQ(Get<Engine::Text>("DiamondCounter").text, std::to_string(Game::Prefs::GetDiamond()));
    EXPECT_EQ(Engine::Trace::Get("diamondChanged"), 1);
}

}  // namespace
}  // namespace GameTest

namespace GameTest {
namespace {

// The bars re-read their timestamps every frame: from the store's cache, each
// distinct text parsed once, and nothing written.
TEST_F(HomeFixture, AnIdleHomeFrameWritesNothingAndParsesNothing) {
    LoadHome();
    // Writes and parses caused by loading and the first frames are let through here, before the
    // measuring starts.
    Frames(2);
    store.commits.clear();
    // The parse counter runs on from earlier work, so it is compared with its value at this point
    // and not with zero.
    const uint64_t parses = Engine::RegionalSettings::ParseCount();
    Frames(100);
    EXPECT_TRUE(store.commits.empty());
    EXPECT_EQ(Engine::RegionalSettings::ParseCount(), parses);
}

}  // namespace
}  // namespace GameTest
