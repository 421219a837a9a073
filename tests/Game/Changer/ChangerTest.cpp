/*
 * Tests the five changers that dress the duck and paper the room: cloth, wallpaper, glasses, hat
 * and bag. Kit::BuildWardrobe makes a small home scene, and each test sets an id, then looks at
 * the textures, at the list of worn objects and at the stored number. Loading the scene again
 * stands for a restart, because the changers then have only the stored ids to go by. The Set
 * methods change the look and store the id, while the Show methods change only the look.
 */
#include <gtest/gtest.h>

#include "Game/Scripts/Prefs.h"
#include "tests/Game/Apply/SceneKit.h"
#include "tests/Game/GameFixture.h"

namespace GameTest {
namespace {

class ChangerTest : public GameFixture {
protected:
    // Registers the home scene as a duck and a house, and loads it.
    void LoadHome() {
        // Replaces the game's own home scene for this test.
        runtime.RegisterScene(0, "Home", [this] { w = Kit::BuildWardrobe(runtime); });
        // The scene builder fills w anew on each load, so pointers copied out of w before a second
        // LoadHome belong to the old scene.
        runtime.LoadSceneNow(0);
        Frames(1);
    }
    // Reads the store directly instead of through Prefs, so the key names themselves are tested
    // and a missing key shows up as an empty optional.
    std::optional<int32_t> Stored(const char* key) { return store.GetInt(key); }

    Kit::Wardrobe w;
};

TEST_F(ChangerTest, FirstLaunchPutsItemOneOnAndStoresEveryId) {
    LoadHome();
    EXPECT_EQ(w.BodyTexture(), w.clothTextures[0]);
    EXPECT_EQ(w.WallTexture(), w.wallTextures[0]);
    // Item 1 of the glasses, hats and bags is nothing at all, so the list of worn objects is
    // empty.
    EXPECT_EQ(w.Worn(), "");
    for (const char* key : {"cloth_id", "glasses_id", "hat_id", "bag_id", "room_1_wall_id"})
        EXPECT_EQ(Stored(key), 1) << key;
}

TEST_F(ChangerTest, StoredItemsArePutOnAtStart) {
    // The ids have to be stored before the load, since the changers read them as the scene starts.
    Game::Prefs::SetClothId(7);
    Game::Prefs::SetRoom1WallId(20);
    Game::Prefs::SetGlassesId(5);
    Game::Prefs::SetHatId(3);
    Game::Prefs::SetBagId(6);
    LoadHome();
    EXPECT_EQ(w.BodyTexture(), w.clothTextures[6]);
    EXPECT_EQ(w.WallTexture(), w.wallTextures[19]);
    // One glasses id shows two objects in this wardrobe, so g5 is listed twice.
    EXPECT_EQ(w.Worn(), "g5 g5 h3 b6");
}

// Every id, the first and the last included, shows its own texture and is stored.
TEST_F(ChangerTest, EveryClothAndWallpaperShowsItsOwnTexture) {
    LoadHome();
    for (int id = 1; id <= 20; ++id) {
        SCOPED_TRACE(id);
        w.cloth->SetCloth(id);
        w.wall->SetRoom1Wall(id);
        // Without this, a missing texture could pass the next check by comparing null with null.
        // Texture arrays are indexed by id - 1, so id 20 uses entry 19.
        ASSERT_NE(w.clothTextures[static_cast<size_t>(id - 1)], nullptr);
        EXPECT_EQ(w.BodyTexture(), w.clothTextures[static_cast<size_t>(id - 1)]);
        EXPECT_EQ(w.WallTexture(), w.wallTextures[static_cast<size_t>(id - 1)]);
        EXPECT_EQ(Stored("cloth_id"), id);
        EXPECT_EQ(Stored("room_1_wall_id"), id);
    }
}

TEST_F(ChangerTest, ObjectFamiliesShowOnlyTheChosenItem) {
    LoadHome();
    // Bag 6 goes on first so that the check also proves it is taken off again when bag 2 is
    // chosen.
    w.bag->SetBag(6);
    w.bag->SetBag(2);
    EXPECT_EQ(w.Worn(), "b2");
    w.glasses->SetGlasses(3);
    EXPECT_EQ(w.Worn(), "g3 g3 b2");
    w.hat->SetHat(5);
    w.hat->SetHat(1);
    EXPECT_EQ(w.Worn(), "g3 g3 b2");
    EXPECT_EQ(Stored("hat_id"), 1);
    EXPECT_EQ(Stored("glasses_id"), 3);
    EXPECT_EQ(Stored("bag_id"), 2);
}

// Ids outside a family's range show nothing and are stored as they are.
class ChangerOddIdTest : public ChangerTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChangerOddIdTest, ShowsNothingStoresTheIdAndKeepsItAcrossLoads) {
    const int id = GetParam();
    LoadHome();
    // Puts on valid items first; otherwise an empty list later wouldn't show that an odd id hides
    // what was worn.
    w.glasses->SetGlasses(4);
    w.hat->SetHat(2);
    w.bag->SetBag(3);
    w.cloth->SetCloth(id);
    w.wall->SetRoom1Wall(id);
    w.glasses->SetGlasses(id);
    w.hat->SetHat(id);
    w.bag->SetBag(id);
    EXPECT_EQ(w.BodyTexture(), nullptr);
    EXPECT_EQ(w.WallTexture(), nullptr);
    EXPECT_EQ(w.Worn(), "");
    for (const char* key : {"cloth_id", "glasses_id", "hat_id", "bag_id", "room_1_wall_id"})
        EXPECT_EQ(Stored(key), id) << key;

    // The second load starts from the odd ids in the store. They must neither be replaced by 1 nor
    // bring an item back.
    LoadHome();
    EXPECT_EQ(w.BodyTexture(), nullptr);
    EXPECT_EQ(w.WallTexture(), nullptr);
    EXPECT_EQ(w.Worn(), "");
}

// 0 and 21 lie just outside 1 to 20. 2147483647 is the largest int, so computing id + 1 anywhere
// would overflow.
INSTANTIATE_TEST_SUITE_P(Ids, ChangerOddIdTest, ::testing::Values(0, 21, -1, 2147483647));

TEST_F(ChangerTest, ShowVariantsChangeTheLookWithoutStoring) {
    Game::Prefs::SetClothId(9);
    Game::Prefs::SetGlassesId(8);
    Game::Prefs::SetHatId(4);
    Game::Prefs::SetBagId(5);
    LoadHome();
    // Makes sure the duck is dressed, so the empty list below really comes from the Show calls.
    ASSERT_EQ(w.Worn(), "g8 g8 h4 b5");

    // What the wash does while the duck is in the shower.
    w.cloth->ShowCloth(1);
    w.glasses->ShowGlasses(1);
    w.hat->ShowHat(1);
    w.bag->ShowBag(1);
    EXPECT_EQ(w.BodyTexture(), w.clothTextures[0]);
    EXPECT_EQ(w.Worn(), "");
    EXPECT_EQ(Stored("cloth_id"), 9);
    EXPECT_EQ(Stored("glasses_id"), 8);
    EXPECT_EQ(Stored("hat_id"), 4);
    EXPECT_EQ(Stored("bag_id"), 5);

    // The game closes mid-wash: the next load dresses the duck as before.
    LoadHome();
    EXPECT_EQ(w.BodyTexture(), w.clothTextures[8]);
    EXPECT_EQ(w.Worn(), "g8 g8 h4 b5");
}

TEST_F(ChangerTest, MissingSceneObjectsShowNothingAndStillStore) {
    {
        Engine::BuildScope scope;
        auto& o = runtime.CreateObject("Bare");
        o.AddComponent<Game::ClothChanger>();  // no body
        o.AddComponent<Game::Room1WallChanger>();
        o.AddComponent<Game::GlassesChanger>();
        o.AddComponent<Game::HatChanger>();
        o.AddComponent<Game::BagChanger>();
        auto& noRenderer = runtime.CreateObject("NoRenderer");
        // The body is set after all, but to an object without a MeshRenderer, so the changer has
        // nowhere to put a texture.
        o.GetComponent<Game::ClothChanger>()->body = &noRenderer;
    }
    Frames(1);
    // Looked up by name because the reference above ended with its block.
    auto& o = *runtime.FindByName("Bare");
    o.GetComponent<Game::ClothChanger>()->SetCloth(4);
    o.GetComponent<Game::Room1WallChanger>()->SetRoom1Wall(4);
    o.GetComponent<Game::GlassesChanger>()->SetGlasses(4);
    o.GetComponent<Game::HatChanger>()->SetHat(4);
    o.GetComponent<Game::BagChanger>()->SetBag(4);
    for (const char* key : {"cloth_id", "glasses_id", "hat_id", "bag_id", "room_1_wall_id"})
        EXPECT_EQ(Stored(key), 4) << key;
}

TEST_F(ChangerTest, DestroyedWearableIsSkipped) {
    LoadHome();
    // Wearables are indexed by the id itself, unlike the textures: bags[3] is the object for bag
    // 3.
    runtime.Destroy(*w.bags[3]);
    Frames(1);
    // Choosing the destroyed bag must do no harm, and the choice after it must still work.
    w.bag->SetBag(3);
    w.bag->SetBag(4);
    EXPECT_TRUE(w.bags[4]->ActiveSelf());
    EXPECT_EQ(Stored("bag_id"), 4);
}

}  // namespace
}  // namespace GameTest
