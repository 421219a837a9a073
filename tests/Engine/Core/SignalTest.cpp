/*
 * Checks how Signal treats its receivers when one is destroyed, when the list changes in the
 * middle of an emit and when emits nest. Receivers made by the fixture append their names to one
 * shared list, so a single comparison covers which calls came and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Signal.h"

using namespace Engine;

namespace {

class Receiver : public Behaviour {
public:
    std::vector<std::string>* calls = nullptr;
    std::string name;
    void Hit() { calls->push_back(name); }
    bool WantsFrame() const override { return false; }
};

class SignalTest : public ::testing::Test {
protected:
    Receiver& Make(const std::string& name) {
        auto& r = Scene::Create(name).AddComponent<Receiver>();
        r.calls = &calls;
        r.name = name;
        return r;
    }
    Runtime runtime;
    // Destroyed before runtime, being declared after it, so a receiver must not record a hit while
    // the runtime goes down.
    std::vector<std::string> calls;
};

TEST_F(SignalTest, ReceiversMarkedForDestructionGetNoCallAndDeadOnesAreDropped) {
    Signal<> signal;
    Receiver& a = Make("a");
    Receiver& b = Make("b");
    signal.Add<&Receiver::Hit>(a);
    signal.Add(b, [&b] { b.Hit(); });
    signal.Add([this] { calls.push_back("free"); });
    Scene::Destroy(a.Owner());  // marked now, freed at the end of the frame
    signal.Emit();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "free"}));
    EXPECT_EQ(signal.Count(), 3u);  // still alive: kept until it is gone
    // A frame of zero length still reaches its end, where a is freed. Three entries become two: b
    // and the free function.
    runtime.Frame(0.0f);
    signal.Emit();
    EXPECT_EQ(signal.Count(), 2u);
}

TEST_F(SignalTest, ChangesDuringAnEmitTakeEffectFromTheNextOne) {
    Signal<> signal;
    Receiver& a = Make("a");
    Receiver& b = Make("b");
    // The second emit runs this again: removing b then finds no pair and must do no harm, and the
    // "late" it adds waits for a third emit.
    signal.Add(a, [&] {
        a.Hit();
        signal.Remove<&Receiver::Hit>(b);  // still called in this emit
        signal.Add([this] { calls.push_back("late"); });
    });
    signal.Add<&Receiver::Hit>(b);
    signal.Emit();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    calls.clear();
    signal.Emit();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "late"}));
}

TEST_F(SignalTest, RemoveTakesTheMostRecentEqualPairAndNestedEmitsRunToCompletion) {
    Signal<int> signal;
    Receiver& a = Make("a");
    std::vector<int> seen;
    // Each level finishes its inner emit before it adds its negative, so the depths unwind as -2,
    // -1 and -0, which is 0 for an int.
    signal.Add(a, [&](int depth) {
        seen.push_back(depth);
        if (depth < 2) signal.Emit(depth + 1);
        seen.push_back(-depth);
    });
    signal.Emit(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, -2, -1, 0}));

    Signal<> twice;
    twice.Add<&Receiver::Hit>(a);
    twice.Add<&Receiver::Hit>(a);
    twice.Remove<&Receiver::Hit>(a);
    twice.Emit();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

}  // namespace
