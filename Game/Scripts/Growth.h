#pragma once
// Growth of the pet and its furniture with the pet's age: linear from `min`
// by `step` a day, `max` after more than 30 days. A first launch in the
// future counts as now (Timestamp.h), so the size never goes below `min`.

#include "Game/Scripts/Timestamp.h"

namespace Game {

struct Growth {
    static float ScaleForAge(float min, float max, float step) {
        const double days = Timestamp::DaysSinceFirstLaunch();
        if (days > 30.0) return max;
        return static_cast<float>(days) * step + min;
    }
};

}  // namespace Game
