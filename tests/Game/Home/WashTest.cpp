// Washing: the rain falls for 4 s and the shower ends at 5 s; the duck is
// shown plain (item 1 of each family) while the store keeps the worn items
// all through, then it is dressed again and the dressing animation follows.

#include "Engine/Graphics/MeshRenderer.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Game/Assets/Art.h"
#include "Game/Scripts/Changer/ClothChanger.h"
#include "Game/Scripts/Prefs.h"
#include "Game/Scripts/Timestamp.h"
#include "tests/Game/Home/HomeFixture.h"

namespace GameTest {
namespace {

class WashTest : public HomeFixture {
protected:
    void Dress() {
        Game::Prefs::SetClothId(5);
        Game::Prefs::SetGlassesId(2);
        Game::Prefs::SetHatId(3);
        Game::Prefs::SetBagId(4);
    }
    std::string Stored() {
        return std::to_string(Game::Prefs::GetClothId()) + std::to_string(Game::Prefs::GetGlassesId()) +
               std::to_string(Game::Prefs::GetHatId()) + std::to_string(Game::Prefs::GetBagId());
    }
    // What the duck shows: its cloth texture id, then the shown wearables.
    std::string Shown() {
        const Engine::TextureRef& t = Get<Game::ClothChanger>("Duck").material->material.MainTexture();
        std::string out = "cloth?";
        for (int i = 1; i <= 20; ++i)
            if (t == Game::Art::ClothTexture(i)) out = "cloth" + std::to_string(i);
        for (int i = 2; i <= 8; ++i)
            if (Obj("DuckGlasses" + std::to_string(i)).ActiveSelf()) out += " glasses" + std::to_string(i);
        for (int i = 2; i <= 5; ++i)
            if (Obj("DuckHat" + std::to_string(i)).ActiveSelf()) out += " hat" + std::to_string(i);
        for (int i = 2; i <= 6; ++i)
            if (Obj("DuckBag" + std::to_string(i)).ActiveSelf()) out += " bag" + std::to_string(i);
        return out;
    }
    bool Raining() { return Get<Engine::ParticleSystem>("Rain").IsEmitting(); }
};

TEST_F(WashTest, RainStopsAtFourSecondsAndTheShowerEndsAtFive) {
    LoadHome();
    EXPECT_FALSE(Raining());
    Tap(Obj("Wash"));
    EXPECT_TRUE(Param("Shower", "Shower"));
    EXPECT_TRUE(Raining());
    EXPECT_EQ(Engine::Trace::Get("playWashSound"), 1);
    EXPECT_EQ(Game::Prefs::GetLastWashTime(), Game::Timestamp::Now());
    Seconds(3.9f);
    EXPECT_TRUE(Raining());
    Seconds(0.2f);  // 4.1 s
    EXPECT_FALSE(Raining());
    EXPECT_TRUE(Param("Shower", "Shower"));
    Seconds(0.8f);  // 4.9 s
    EXPECT_TRUE(Param("Shower", "Shower"));
    Seconds(0.2f);
    EXPECT_FALSE(Param("Shower", "Shower"));
    Frames(1);
    EXPECT_EQ(State("Shower"), "Idle");
}

TEST_F(WashTest, StoreKeepsTheWornItemsThroughTheWashAndTheDuckIsDressedAgain) {
    Dress();
    LoadHome();
    ASSERT_EQ(Shown(), "cloth5 glasses2 hat3 bag4");
    Tap(Obj("Wash"));
    ASSERT_EQ(State("Duck"), "Wash");
    EXPECT_EQ(Shown(), "cloth1");
    EXPECT_EQ(MainButtonsOn(), 0);
    int washFrames = 0;
    while (State("Duck") == "Wash" && washFrames < 600) {
        ASSERT_EQ(Stored(), "5234") << "frame " << washFrames;
        ASSERT_EQ(Shown(), "cloth1") << "frame " << washFrames;
        Frames(1);
        ++washFrames;
    }
    // 4.167 s of washing (one more frame to leave the state).
    EXPECT_GE(washFrames, 251);
    EXPECT_LE(washFrames, 253);
    EXPECT_EQ(Stored(), "5234");
    EXPECT_EQ(Shown(), "cloth5 glasses2 hat3 bag4");
    // The dressing animation follows, with the buttons off for another 4.167 s.
    EXPECT_TRUE(Param("Duck", "Cloth"));
    EXPECT_FALSE(Param("Duck", "Wash"));
    Frames(1);
    EXPECT_EQ(State("Duck"), "Cloth");
    EXPECT_EQ(MainButtonsOn(), 0);
    Seconds(4.1f);
    EXPECT_EQ(MainButtonsOn(), 0);
    EXPECT_TRUE(Param("Duck", "Cloth"));
    Seconds(0.15f);
    EXPECT_FALSE(Param("Duck", "Cloth"));
    EXPECT_EQ(MainButtonsOn(), 5);
    EXPECT_EQ(Stored(), "5234");
}

// Closing the game during the wash keeps the outfit: the next load wears it.
TEST_F(WashTest, ReloadDuringTheWashWearsTheOutfitAgain) {
    Dress();
    LoadHome();
    Tap(Obj("Wash"));
    Seconds(2.0f);
    ASSERT_EQ(Shown(), "cloth1");
    runtime.LoadSceneNow(0);
    Frames(1, 0.0f);
    EXPECT_EQ(Stored(), "5234");
    EXPECT_EQ(Shown(), "cloth5 glasses2 hat3 bag4");
    EXPECT_EQ(State("Duck"), "Idle");
}

// A plain duck: the wash changes nothing that is stored, and the dressing still follows.
TEST_F(WashTest, PlainDuckIsWashedAndDressedInItemOne) {
    LoadHome();
    Tap(Obj("Wash"));
    Seconds(4.3f);
    EXPECT_EQ(Stored(), "1111");
    EXPECT_EQ(Shown(), "cloth1");
    EXPECT_TRUE(Param("Duck", "Cloth"));
}

}  // namespace
}  // namespace GameTest
