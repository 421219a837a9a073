/*
 * Tests the order and timing rules of the event bus. Listeners write what they were called with
 * into one shared list, and each test compares that list with the exact sequence expected.
 * Handlers run in the order they subscribed, the same pair may be subscribed twice, and a raise
 * works on the handlers present when it began. Destroyed receivers are passed over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Game/Scripts/EventBus.h"
#include "tests/Game/GameFixture.h"

using Game::EventBus;

namespace {

// Shared by all listeners, so that calls to different objects end up in one sequence.
std::vector<std::string> g_order;

class Listener : public Engine::Behaviour {
public:
    std::string name;
    void A() { g_order.push_back(name + ".A"); }
    void B() { g_order.push_back(name + ".B"); }
    void Int(int v) { g_order.push_back(name + ".int" + std::to_string(v)); }
    // Changes the subscriptions of coinChanged while it is being raised.
    void Reshuffle() {
        // With other set, swaps that listener's A for B in the middle of a raise.
        g_order.push_back(name + ".reshuffle");
        if (other) {
            EventBus::coinChanged.Unsubscribe<&Listener::A>(*other);
            EventBus::coinChanged.Subscribe<&Listener::B>(*other);
        }
    }
    Listener* other = nullptr;
    // Raises a second event from inside a handler of the first.
    void Nested() {
        g_order.push_back(name + ".nested");
        EventBus::playHitSound.Raise();
    }
};

class EventBusTest : public GameTest::GameFixture {
protected:
    // The list outlives a test, so it is emptied for each new fixture.
    EventBusTest() { g_order.clear(); }
    Listener& Make(const std::string& name) {
        auto& l = runtime.CreateObject(name).AddComponent<Listener>();
        l.name = name;
        return l;
    }
};

}  // namespace

TEST_F(EventBusTest, DuplicatesAndUnsubscribeOfTheMostRecentPair) {
    Listener& x = Make("x");
    Listener& y = Make("y");
    EventBus::coinChanged.Subscribe<&Listener::A>(x);
    EventBus::coinChanged.Subscribe<&Listener::B>(x);
    EventBus::coinChanged.Subscribe<&Listener::A>(y);
    EventBus::coinChanged.Subscribe<&Listener::A>(x);
    EventBus::coinChanged.Raise();
    EXPECT_EQ(g_order, (std::vector<std::string>{"x.A", "x.B", "y.A", "x.A"}));

    g_order.clear();
    EventBus::coinChanged.Unsubscribe<&Listener::A>(x);  // the last x.A goes
    EventBus::coinChanged.Unsubscribe<&Listener::B>(y);  // no such pair: nothing changes
    EventBus::coinChanged.Raise();
    // Had the first x.A gone instead, the order would be x.B, y.A, x.A.
    EXPECT_EQ(g_order, (std::vector<std::string>{"x.A", "x.B", "y.A"}));
}

// A raise calls the handlers as they were when it began: one removed or added
// by a handler counts from the next raise.
TEST_F(EventBusTest, HandlersChangedDuringARaiseCountFromTheNextOne) {
    Listener& x = Make("x");
    Listener& y = Make("y");
    x.other = &y;
    EventBus::coinChanged.Subscribe<&Listener::Reshuffle>(x);
    EventBus::coinChanged.Subscribe<&Listener::A>(y);
    EventBus::coinChanged.Raise();
    // y.A still runs although Reshuffle has just removed it, and y.B, just added, does not.
    EXPECT_EQ(g_order, (std::vector<std::string>{"x.reshuffle", "y.A"}));
    g_order.clear();
    // Stops x from swapping again, so the second raise shows only the effect of the first.
    x.other = nullptr;
    EventBus::coinChanged.Raise();
    EXPECT_EQ(g_order, (std::vector<std::string>{"x.reshuffle", "y.B"}));
}

TEST_F(EventBusTest, NestedRaisesRunToCompletionAndArgumentsPass) {
    Listener& x = Make("x");
    Listener& y = Make("y");
    EventBus::diamondChanged.Subscribe<&Listener::Nested>(x);
    EventBus::diamondChanged.Subscribe<&Listener::B>(y);
    EventBus::playHitSound.Subscribe<&Listener::A>(y);
    EventBus::showInterstitialAndLoadScene.Subscribe<&Listener::Int>(x);
    EventBus::diamondChanged.Raise();
    EventBus::showInterstitialAndLoadScene.Raise(4);
    // y.A stands between x.nested and y.B because the inner raise finishes before the outer one
    // goes on to its next handler.
    EXPECT_EQ(g_order, (std::vector<std::string>{"x.nested", "y.A", "y.B", "x.int4"}));
    EXPECT_EQ(Engine::Trace::Get("diamondChanged"), 1);
    EXPECT_EQ(Engine::Trace::Get("playHitSound"), 1);
}

TEST_F(EventBusTest, RaiseWithoutHandlersOrWithADestroyedReceiverDoesNothing) {
    EventBus::playHitSound.Raise();
    Listener& x = Make("x");
    EventBus::coinChanged.Subscribe<&Listener::A>(x);
    // x is destroyed without unsubscribing, so the bus itself has to leave it out. The reference x
    // mustn't be used after this.
    runtime.Destroy(x.Owner());
    Frames(1);
    EventBus::coinChanged.Raise();
    EXPECT_TRUE(g_order.empty());
}
