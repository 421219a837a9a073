/*
 * Taps item buttons in a small built scene and checks what follows: the dialog closes, the id is
 * stored, the duck or the wall changes, and the sound and banner events are raised. Five families
 * of items share one parameterised suite, driven by a table that holds their differing names, keys
 * and button components. Build puts the wardrobe and one item button in place, a frame must run
 * before the first tap, and Reopen is needed before another tap because choosing an item closes
 * the dialog. Single tests at the end look at particular textures and worn parts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Game/Scripts/Apply/ApplyBag.h"
#include "Game/Scripts/Apply/ApplyCloth.h"
#include "Game/Scripts/Apply/ApplyGlasses.h"
#include "Game/Scripts/Apply/ApplyHat.h"
#include "Game/Scripts/Apply/ApplyRoom1Wall.h"
#include "Game/Scripts/Prefs.h"
#include "tests/Game/Apply/SceneKit.h"
#include "tests/Game/GameFixture.h"

namespace GameTest {
namespace {

using Engine::SceneObject;

// One family of item buttons as the tests see it.
struct Family {
    // Also used as the suffix of the generated test names, so it must be unique and made of
    // letters, digits or underscores.
    const char* name;
    const char* dialogTag;
    const char* idKey;
    // False only for wallpaper, which changes the house and leaves the duck's "Cloth" switch off.
    bool clothAnimation;
    std::function<void(SceneObject&, int)> addButton;
};

// Takes the component type and a pointer to its id member as template arguments, so each family's
// differently named field is set through the same plain function signature that Family stores.
template <typename Apply, auto IdField>
void AddButton(SceneObject& o, int id) {
    o.AddComponent<Apply>().*IdField = id;
}

// Order matters: the single tests below pick families by position, 0 for cloth, 1 for glasses, 2
// for hats and 4 for wallpaper.
const Family kFamilies[] = {
    {"Cloth", "ClothDialog", "cloth_id", true, AddButton<Game::ApplyCloth, &Game::ApplyCloth::clothId>},
    {"Glasses", "GlassesDialog", "glasses_id", true,
     AddButton<Game::ApplyGlasses, &Game::ApplyGlasses::glassesId>},
    {"Hat", "HatDialog", "hat_id", true, AddButton<Game::ApplyHat, &Game::ApplyHat::hatId>},
    {"Bag", "BagDialog", "bag_id", true, AddButton<Game::ApplyBag, &Game::ApplyBag::bagId>},
    {"Room1Wall", "Room1WallDialog", "room_1_wall_id", false,
     AddButton<Game::ApplyRoom1Wall, &Game::ApplyRoom1Wall::room1WallId>},
};

class ApplyItemTest : public GameFixture {
protected:
    // The duck and the house, an open item dialog with one item button.
    SceneObject& Build(const Family& family, int id) {
        // The scope closes when Build returns, so the whole scene, item id included, is complete
        // before the caller runs a frame.
        Engine::BuildScope scope;
        w = Kit::BuildWardrobe(runtime);
        auto& canvas = Kit::Canvas(runtime);
        // The last argument leaves out the button, so the dialog is a mere container and the item
        // is what takes the tap.
        dialog = &Kit::UiObject(runtime, canvas, family.dialogTag, {0, 0}, {800, 800}, false);
        dialog->SetTag(family.dialogTag);
        item = &Kit::UiObject(runtime, *dialog, "Item");
        family.addButton(*item, id);
        return *item;
    }
    // Call this between two choices: the item is a child of the dialog, which the previous tap has
    // switched off.
    void Reopen() {
        dialog->SetActive(true);
        Frames(1);
    }

    Kit::Wardrobe w;
    SceneObject* dialog = nullptr;
    SceneObject* item = nullptr;
};

// Adds the parameter to the plain fixture through WithParamInterface, so the TEST_F cases below
// can use ApplyItemTest without one.
class ApplyFamilyTest : public ApplyItemTest, public ::testing::WithParamInterface<Family> {};

TEST_P(ApplyFamilyTest, ChoosingAnItemRunsEveryStepEachTime) {
    const Family& family = GetParam();
    Build(family, 4);
    Frames(1);
    // Set by hand so that the tap has something to clear; otherwise the check for false would
    // prove nothing.
    w.duckComponent->blockHit = true;
    Tap(*item);
    EXPECT_FALSE(dialog->ActiveSelf());
    EXPECT_EQ(store.GetInt(family.idKey), 4);
    EXPECT_EQ(w.animator->GetBool("Cloth"), family.clothAnimation);
    EXPECT_FALSE(w.duckComponent->blockHit);
    EXPECT_EQ(Engine::Trace::Get("playClothSound"), 1);
    EXPECT_EQ(Engine::Trace::Get("showBanner"), 1);

    // The item already worn: all the steps again.
    w.animator->SetBool("Cloth", false);
    // The "Cloth" switch was just turned off, so for the duck's items only a full second run can
    // turn it on again.
    Reopen();
    Tap(*item);
    EXPECT_FALSE(dialog->ActiveSelf());
    EXPECT_EQ(w.animator->GetBool("Cloth"), family.clothAnimation);
    EXPECT_EQ(Engine::Trace::Get("playClothSound"), 2);
    EXPECT_EQ(Engine::Trace::Get("showBanner"), 2);
    // Counts cannot be negative, so a sum of 0 means neither event was raised: choosing an item
    // costs nothing here.
    EXPECT_EQ(Engine::Trace::Get("coinChanged") + Engine::Trace::Get("diamondChanged"), 0);
}

TEST_P(ApplyFamilyTest, WithoutDuckOrChangerOnlyTheEventsRun) {
    // Declared outside the block because the build scope has to end before the frame and the tap,
    // which still need the button.
    SceneObject* button;
    {
        Engine::BuildScope scope;
        auto& canvas = Kit::Canvas(runtime);
        button = &Kit::UiObject(runtime, canvas, "Item");
        GetParam().addButton(*button, 3);
    }
    Frames(1);
    Tap(*button);
    EXPECT_FALSE(store.Has(GetParam().idKey));  // no changer: nothing put on, nothing stored
    EXPECT_EQ(Engine::Trace::Get("playClothSound"), 1);
    EXPECT_EQ(Engine::Trace::Get("showBanner"), 1);
}

INSTANTIATE_TEST_SUITE_P(Families, ApplyFamilyTest, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplyItemTest, Cloth5ShowsItsTexture) {
    Build(kFamilies[0], 5);
    Frames(1);
    Tap(*item);
    // Item ids start at 1 and the array at 0, so cloth 5 is texture index 4.
    EXPECT_EQ(w.BodyTexture(), w.clothTextures[4]);
    EXPECT_EQ(Game::Prefs::GetClothId(), 5);
}

TEST_F(ApplyItemTest, Wallpaper3ShowsItsTextureAndLeavesTheDuckAlone) {
    Build(kFamilies[4], 3);
    Frames(1);
    Tap(*item);
    EXPECT_EQ(w.WallTexture(), w.wallTextures[2]);
    // The body keeps the texture of cloth 1, the one worn when nothing has been stored.
    EXPECT_EQ(w.BodyTexture(), w.clothTextures[0]);
    for (const char* p : {"Cloth", "Food", "Wash", "Sleep", "Hit", "Run"})
        EXPECT_FALSE(w.animator->GetBool(p)) << p;
}

TEST_F(ApplyItemTest, Glasses1TakesEveryGlassesOff) {
    // Stored before the scene is built, so the duck starts out wearing pair 6. Each pair has two
    // parts, hence "g6 g6" below.
    Game::Prefs::SetGlassesId(6);
    Build(kFamilies[1], 1);
    Frames(1);
    ASSERT_EQ(w.Worn(), "g6 g6");
    Tap(*item);
    EXPECT_EQ(w.Worn(), "");
    EXPECT_EQ(store.GetInt("glasses_id"), 1);
}

TEST_F(ApplyItemTest, HatAndBagButtonsShowTheirItem) {
    Build(kFamilies[2], 5);
    {
        Engine::BuildScope scope;
        // Placed 300 units away along y while buttons are 100 high, which leaves a gap of 200, so
        // neither tap can land on the other button.
        auto& bagItem = Kit::UiObject(runtime, *dialog, "BagItem", {0, 300});
        bagItem.AddComponent<Game::ApplyBag>().bagId = 6;
    }
    Frames(1);
    Tap(*item);
    EXPECT_EQ(w.Worn(), "h5");
    Reopen();
    Tap(*runtime.FindByName("BagItem"));
    // The hat chosen first is still on: hats and bags are changed independently of each other.
    EXPECT_EQ(w.Worn(), "h5 b6");
}

}  // namespace
}  // namespace GameTest
