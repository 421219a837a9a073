/*
 * Checks that the global Clock can be fixed at a time, moved by hand and handed back to the system
 * clock. Advance works in both modes: it shifts a fixed time, or adds an offset to the running
 * clock without marking it as set. UseSystem ends both, and the fixture calls it after each test
 * because the clock's state is shared.
 */
#include <gtest/gtest.h>

#include "Engine/Clock/Clock.h"

namespace Engine {
namespace {

using namespace std::chrono;

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::UseSystem(); }
};

TEST_F(ClockTest, SetClockStaysPutUntilAdvanced) {
    // The odd microsecond shows that no precision is lost.
    const UtcTime start = UtcTime{sys_days{2026y / December / 23} + 10h} + 1us;
    Clock::Set(start);
    EXPECT_TRUE(Clock::IsSet());
    EXPECT_EQ(Clock::UtcNow(), start);
    EXPECT_EQ(Clock::UtcNow(), start);
    Clock::Advance(90min);
    Clock::Advance(microseconds{16667});
    EXPECT_EQ(Clock::UtcNow(), start + 90min + microseconds{16667});
    Clock::Advance(-24h);
    EXPECT_EQ(Clock::UtcNow(), start + 90min + microseconds{16667} - 24h);
}

TEST_F(ClockTest, UseSystemFollowsTheSystemClockAgain) {
    Clock::Set(UtcTime{sys_days{1999y / January / 1}});
    Clock::UseSystem();
    EXPECT_FALSE(Clock::IsSet());
    // Loose bounds: only that it is the system clock, not a fixed one.
    const auto before = floor<microseconds>(system_clock::now());
    const auto now = Clock::UtcNow();
    const auto after = floor<microseconds>(system_clock::now());
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

TEST_F(ClockTest, AdvanceOnTheSystemClockAddsAnOffset) {
    Clock::Advance(240h);
    EXPECT_FALSE(Clock::IsSet());
    const auto before = floor<microseconds>(system_clock::now());
    const auto now = Clock::UtcNow();
    const auto after = floor<microseconds>(system_clock::now());
    EXPECT_LE(before + 240h, now);
    EXPECT_LE(now, after + 240h);
    Clock::UseSystem();
    const auto reset = Clock::UtcNow();
    // Had the offset survived, reset would lie ten days ahead.
    EXPECT_LE(reset, floor<microseconds>(system_clock::now()));
}

}  // namespace
}  // namespace Engine
