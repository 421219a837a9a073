#include <gtest/gtest.h>

#include "tests/Game/GameFixture.h"
#include "tests/Support/AllocationCounter.h"

namespace GameTest {
namespace {

using IdleFrameTest = GameFixture;

// A pet game sits on its home screen for hours: a normal frame of it must not
// allocate (no strings built, no lists grown, no store text copied).
TEST_F(IdleFrameTest, AHundredIdleHomeFramesAllocateNothing) {
    if (!TestSupport::AllocationCounter::Available())
        GTEST_SKIP() << "allocations are not counted under ASan";
    ASSERT_TRUE(runtime.LoadSceneNow(0));
    Seconds(3.0f);  // past the first frames' start-up work
    TestSupport::AllocationCounter counter;
    Frames(100);
    EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
}  // namespace GameTest
