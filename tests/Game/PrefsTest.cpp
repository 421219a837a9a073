/*
 * Checks what Prefs returns for absent or odd keys, which calls write to the store, and how the
 * balances behave at the limits of int. The tests call Prefs or Balance and then look into the
 * fixture's store by key, so a default that was only returned can be told from one that was saved.
 */
#include <gtest/gtest.h>

#include "Game/Scripts/Balance.h"
#include "Game/Scripts/Prefs.h"
#include "tests/Game/GameFixture.h"

using Game::Prefs;

namespace {
class PrefsTest : public GameTest::GameFixture {};
}  // namespace

TEST_F(PrefsTest, FreshStoreDefaultsWriteNothing) {
    EXPECT_TRUE(Prefs::GetMusic());
    EXPECT_EQ(Prefs::GetCoin(), 0);
    EXPECT_EQ(Prefs::GetDiamond(), 0);
    EXPECT_EQ(Prefs::GetClothId(), 1);
    EXPECT_EQ(Prefs::GetGlassesId(), 1);
    EXPECT_EQ(Prefs::GetHatId(), 1);
    EXPECT_EQ(Prefs::GetBagId(), 1);
    EXPECT_EQ(Prefs::GetRoom1WallId(), 1);
    EXPECT_TRUE(Prefs::GetClothAvailability(1));
    EXPECT_FALSE(Prefs::GetClothAvailability(2));
    EXPECT_EQ(Prefs::GetLastDayDailyReward(), 0);
    // Has to come after the getters above: it proves that none of them saved its default.
    EXPECT_TRUE(store.All().empty());
}

TEST_F(PrefsTest, TimestampGettersWriteTheirDefaultOnce) {
    EXPECT_EQ(Prefs::GetLastSleepTime(), "12/23/2026 08:00:00");
    EXPECT_EQ(store.GetText("last_sleep_time"), "12/23/2026 08:00:00");
    // The first read happened at 10:00 and stored a time two hours back, 08:00. At 11:00 the
    // first-launch getter stores the current time, while the three getters in the loop store 11:00
    // minus two hours, 09:00.
    Engine::Clock::Advance(std::chrono::hours(1));
    EXPECT_EQ(Prefs::GetLastSleepTime(), "12/23/2026 08:00:00") << "second read returns the same text";
    EXPECT_EQ(Prefs::GetFirstLaunchTime(), "12/23/2026 11:00:00") << "first launch is not back-dated";
    for (auto getter : {&Prefs::GetLastGameTime, &Prefs::GetLastFoodTime, &Prefs::GetLastWashTime})
        EXPECT_EQ(getter(), "12/23/2026 09:00:00");
}

TEST_F(PrefsTest, AvailabilityRangesAndKeys) {
    struct Family {
        bool (*get)(int);
        void (*set)(int, bool);
        int size;
        const char* prefix;
    };
    const Family families[] = {
        {&Prefs::GetClothAvailability, &Prefs::SetClothAvailability, 20, "cloth_"},
        {&Prefs::GetGlassesAvailability, &Prefs::SetGlassesAvailability, 8, "glasses_"},
        {&Prefs::GetHatAvailability, &Prefs::SetHatAvailability, 5, "hat_"},
        {&Prefs::GetBagAvailability, &Prefs::SetBagAvailability, 6, "bag_"},
        {&Prefs::GetRoom1WallAvailability, &Prefs::SetRoom1WallAvailability, 20, "room_1_wall_"}};
    for (const Family& f : families) {
        SCOPED_TRACE(f.prefix);
        EXPECT_FALSE(f.get(0));
        EXPECT_FALSE(f.get(f.size + 1));
        f.set(f.size + 1, true);
        f.set(0, true);
        EXPECT_TRUE(store.All().empty()) << "out-of-range ids are never written";
        // The size itself is the last valid id, so the range is 1..size with both ends included.
        f.set(f.size, true);
        const std::string key = std::string(f.prefix) + std::to_string(f.size) + "_availability";
        EXPECT_EQ(store.GetInt(key), 1);
        EXPECT_TRUE(f.get(f.size));
        // Empties the store again, because the next family's out-of-range check expects it to hold
        // nothing.
        store.Delete(key);
    }
}

TEST_F(PrefsTest, OnlyTheIntegerOneReadsAsTrue) {
    store.SetInt("music", 2);
    EXPECT_FALSE(Prefs::GetMusic());
    store.SetInt("cloth_3_availability", 5);
    EXPECT_FALSE(Prefs::GetClothAvailability(3));
    Prefs::SetMusic(false);
    EXPECT_FALSE(Prefs::GetMusic());
    EXPECT_EQ(store.GetInt("music"), 0);
    store.SetText("coin", "lots");  // a value of the wrong type reads as the default
    EXPECT_EQ(Prefs::GetCoin(), 0);
}

TEST_F(PrefsTest, BalancesSaturateInsteadOfWrapping) {
    // 2147483600 + 100 would be 2147483700, which is 53 above the int maximum, so the balance
    // stops at 2147483647. The diamonds below do the same at the lower end.
    Prefs::SetCoin(2147483600);
    Game::Balance::AddCoins(100);
    EXPECT_EQ(Prefs::GetCoin(), 2147483647);
    Prefs::SetDiamond(-2147483600);
    Game::Balance::AddDiamonds(-100);
    EXPECT_EQ(Prefs::GetDiamond(), -2147483647 - 1);
    Prefs::SetCoin(0);
    Game::Balance::SpendCoins(-2147483647 - 1);  // a price of INT_MIN: no overflow in the negation
    EXPECT_EQ(Prefs::GetCoin(), 2147483647);
    Prefs::SetCoin(-5);  // negative balances are stored as written
    EXPECT_EQ(Prefs::GetCoin(), -5);
}
