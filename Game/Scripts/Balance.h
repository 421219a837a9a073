#pragma once
// Balance: every change of the coin or diamond balance goes through here:
// read, add, write back at once. The sum saturates at the int32 limits, so a
// huge balance never wraps negative (signed overflow is undefined in C++).

#include <cstdint>
#include <limits>

#include "Game/Scripts/Prefs.h"

namespace Game {

struct Balance {
    static int SaturatingAdd(int balance, int64_t amount) {
        const int64_t sum = static_cast<int64_t>(balance) + amount;
        if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
        if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
        return static_cast<int>(sum);
    }
    // Adds `amount` (negative to spend) to the stored coins.
    static void AddCoins(int amount) { Prefs::SetCoin(SaturatingAdd(Prefs::GetCoin(), amount)); }
    static void AddDiamonds(int amount) { Prefs::SetDiamond(SaturatingAdd(Prefs::GetDiamond(), amount)); }
    // Takes `price` away (negating in 64 bits: -INT_MIN does not fit an int).
    static void SpendCoins(int price) {
        Prefs::SetCoin(SaturatingAdd(Prefs::GetCoin(), -static_cast<int64_t>(price)));
    }
    static void SpendDiamonds(int price) {
        Prefs::SetDiamond(SaturatingAdd(Prefs::GetDiamond(), -static_cast<int64_t>(price)));
    }
};

}  // namespace Game
