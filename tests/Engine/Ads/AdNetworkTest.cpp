// The network core on its own: answers come from its worker thread, only
// once the published game time reaches them.

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "Engine/Ads/AdNetwork.h"

namespace {

using namespace Engine::Advertising;

// Filled by the callback on the worker thread, so the mutex guards both lists; entry i of each
// belongs to the same answer.
struct Seen {
    std::mutex mutex;
    std::vector<AdEvent::Kind> kinds;
    std::vector<std::thread::id> threads;
};

TEST(AdNetwork, AnswersOnItsOwnThreadOnceTheGameTimeIsDue) {
    Seen seen;
    AdNetwork network([&seen](AdEvent event) {
        std::lock_guard lock(seen.mutex);
        seen.kinds.push_back(event.kind);
        seen.threads.push_back(std::this_thread::get_id());
    });
    network.Load(AdFormat::Interstitial, "unit", FillMode::Fill, 2.0);
    network.Pump(2.5);
    network.Pump(2.999);
    {
        // Scoped so the lock is free again before the next Pump, as the callback needs it to
        // record an answer.
        std::lock_guard lock(seen.mutex);
        EXPECT_TRUE(seen.kinds.empty());
    }
    network.Pump(3.0);
    std::lock_guard lock(seen.mutex);
    // Checked with no wait, so Pump(3.0) must not return before the answer is delivered. Stopping
    // here on a mismatch also keeps threads[0] in range.
    ASSERT_EQ(seen.kinds, std::vector<AdEvent::Kind>{AdEvent::Kind::Loaded});
    EXPECT_NE(seen.threads[0], std::this_thread::get_id());
}

TEST(AdNetwork, AnswersInTheOrderTheyFallDue) {
    std::vector<uint64_t> requests;  // written by the worker, read after Pump returns
    std::mutex mutex;
    AdNetwork network([&](AdEvent event) {
        std::lock_guard lock(mutex);
        requests.push_back(event.request);
    });
    const uint64_t late = network.Load(AdFormat::Rewarded, "a", FillMode::NoFill, 0.5);
    const uint64_t early = network.Load(AdFormat::Interstitial, "b", FillMode::Error, 0.0);
    const uint64_t same = network.Load(AdFormat::Interstitial, "c", FillMode::Fill, 0.5);
    network.Pump(10.0);
    std::lock_guard lock(mutex);
    // The load given 0.0 answers first though made second; the two given 0.5 tie and keep their
    // Load order.
    EXPECT_EQ(requests, (std::vector<uint64_t>{early, late, same}));
}

TEST(AdNetwork, StopsWithWorkPending) {
    for (int i = 0; i < 20; ++i) {
        // Each pass destroys the network with its load unanswered at 0.5; a hang or crash would be
        // the failure.
        AdNetwork network([](AdEvent) {});
        network.Load(AdFormat::Interstitial, "unit", FillMode::Fill, 0.0);
        network.Pump(0.5);
    }
    SUCCEED();
}

}  // namespace
