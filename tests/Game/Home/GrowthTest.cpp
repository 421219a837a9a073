// The duck, the table and the bed take their size from the pet's age when
// they start: 0.5 on the first day, 0.023 more a day, 1.2 after 30 days.

#include <chrono>
#include <cmath>
#include <glm/glm.hpp>

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/Transform.h"
#include "Game/Assets/AnimationGraphs.h"
#include "Game/Scripts/Bed.h"
#include "Game/Scripts/Carousel.h"
#include "Game/Scripts/Duck.h"
#include "Game/Scripts/Prefs.h"
#include "Game/Scripts/Table.h"
#include "Game/Scripts/Timestamp.h"
#include "tests/Game/Home/HomeFixture.h"

namespace GameTest {
namespace {

using namespace std::chrono_literals;

struct AgeCase {
    const char* name;
    std::chrono::seconds age;  // time since the first launch when the scene loads
    float size;
};

const AgeCase kAges[] = {
    {"FirstLaunch", 0s, 0.5f},       {"TenDays", 10 * 24h, 0.73f},
    {"ThirtyDays", 30 * 24h, 1.19f}, {"ThirtyDaysAndASecond", 30 * 24h + 1s, 1.2f},
    {"HalfADay", 12h, 0.5115f},      {"FirstLaunchADayAhead", -24h, 0.5f},  // a future time counts as now
};

class GrowthTest : public HomeFixture, public ::testing::WithParamInterface<AgeCase> {};

TEST_P(GrowthTest, DuckTableAndBedTakeTheSizeOfTheAge) {
    const AgeCase& c = GetParam();
    if (c.age != 0s) {
        Game::Prefs::SetFirstLaunchTime(Game::Timestamp::Now());
        Engine::Clock::Advance(c.age);
    }
    LoadHome();
    for (const char* name : {"Duck", "Table", "Bed"}) {
        const glm::vec3 scale = Obj(name).transform.localScale;
        EXPECT_NEAR(scale.x, c.size, 1e-5f) << name;
        EXPECT_NEAR(scale.y, c.size, 1e-5f) << name;
        EXPECT_NEAR(scale.z, c.size, 1e-5f) << name;
    }
    // Reading the age on a first launch creates the first-launch time.
    EXPECT_TRUE(store.Has("first_launch_time"));
}

INSTANTIATE_TEST_SUITE_P(Ages, GrowthTest, ::testing::ValuesIn(kAges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeFixture, SizeIsTakenOnlyWhenTheSceneLoads) {
    LoadHome();
    Engine::Clock::Advance(10 * 24h);
    Frames(10);
    EXPECT_FLOAT_EQ(Obj("Duck").transform.localScale.x, 0.5f);
    runtime.LoadSceneNow(0);
    Frames(1, 0.0f);
    EXPECT_NEAR(Obj("Duck").transform.localScale.x, 0.73f, 1e-5f);
    EXPECT_NEAR(Obj("Bed").transform.localScale.x, 0.73f, 1e-5f);
}

// A duck without `calculateScale` keeps the size its scene gives it; the
// table and the bed always grow.
TEST_F(HomeFixture, OnlyADuckWithCalculateScaleGrows) {
    Game::Prefs::SetFirstLaunchTime(Game::Timestamp::Now());
    Engine::Clock::Advance(10 * 24h);
    Engine::SceneObject *fixed, *growing, *table, *bed;
    {
        Engine::BuildScope scope;
        fixed = &runtime.CreateObject("FixedDuck");
        fixed->transform.localScale = glm::vec3(0.8f);
        fixed->AddComponent<Game::Duck>().calculateScale = false;
        growing = &runtime.CreateObject("GrowingDuck");
        growing->transform.localScale = glm::vec3(0.8f);
        growing->AddComponent<Game::Duck>().calculateScale = true;
        table = &runtime.CreateObject("Table");
        table->AddComponent<Game::Table>();
        bed = &runtime.CreateObject("Bed");
        bed->AddComponent<Game::Bed>();
    }
    Frames(1, 0.0f);
    EXPECT_FLOAT_EQ(fixed->transform.localScale.x, 0.8f);
    EXPECT_NEAR(growing->transform.localScale.x, 0.73f, 1e-5f);
    EXPECT_NEAR(table->transform.localScale.x, 0.73f, 1e-5f);
    EXPECT_NEAR(bed->transform.localScale.x, 0.73f, 1e-5f);
}

TEST_F(HomeFixture, CarouselTurnsThirtyDegreesASecondAboutItsOwnAxis) {
    Engine::SceneObject* spinner;
    {
        Engine::BuildScope scope;
        spinner = &runtime.CreateObject("Spinner");
        spinner->transform.SetLocalEulerAngles({0.0f, 0.0f, 20.0f});  // tilted: the turn stays local
        spinner->AddComponent<Game::Carousel>();
    }
    const glm::vec3 up = spinner->transform.Up();
    const glm::vec3 forward = spinner->transform.Forward();
    Frames(60);
    // The own vertical axis stays put; forward turned 30 degrees about it.
    const glm::vec3 upAfter = spinner->transform.Up();
    const glm::vec3 forwardAfter = spinner->transform.Forward();
    EXPECT_NEAR(glm::dot(up, upAfter), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::degrees(std::acos(glm::clamp(glm::dot(forward, forwardAfter), -1.0f, 1.0f))), 30.0f,
                0.05f);
}

// ---- The table's dishes --------------------------------------------------------

TEST_F(HomeFixture, TableShowsOneDishAndClearsWithFoodIdZero) {
    LoadHome();
    auto& table = Get<Game::Table>("Table");
    auto dishesShown = [&] {
        std::string out;
        for (int i = 1; i <= 7; ++i)
            if (Obj("Dish" + std::to_string(i)).ActiveSelf()) out += std::to_string(i);
        return out;
    };
    EXPECT_EQ(dishesShown(), "");
    table.PlayTableAnimation(true, 3);
    EXPECT_EQ(dishesShown(), "3");
    EXPECT_TRUE(Param("Table", "Table"));
    table.PlayTableAnimation(true, 7);
    EXPECT_EQ(dishesShown(), "7");
    table.PlayTableAnimation(false, 0);
    EXPECT_EQ(dishesShown(), "");
    EXPECT_FALSE(Param("Table", "Table"));
    // An id outside 1..7 animates an empty table.
    table.PlayTableAnimation(true, 8);
    EXPECT_EQ(dishesShown(), "");
    EXPECT_TRUE(Param("Table", "Table"));
}

}  // namespace
}  // namespace GameTest
