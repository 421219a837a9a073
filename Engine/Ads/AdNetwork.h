#pragma once
// AdNetwork: the inside of the simulated advertising SDK. It keeps the ad
// records and answers on its own worker thread, the way a real SDK calls back
// from its network thread. Game code never uses it directly: AdService owns it
// and hands every event to the main thread.
//
// Time is the engine's game time (seconds), published by the main thread with
// Pump(now). A load is answered kLoadLatency after it was requested, a show
// (opened or failed to open) kShowLatency after Show. Pump blocks until the
// worker has passed every event due by `now` to the sink, so answers arrive at
// the same frame however fast frames run.
//
// Threads: every public method is for the main thread. The sink runs on the
// worker thread, never under the network's lock.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Ads/AdTypes.h"

namespace Engine::Advertising {

struct AdEvent {
    enum class Kind { Initialized, Loaded, FailedToLoad, Opened, Closed, FailedToOpen, EarnedReward };
    Kind kind = Kind::Initialized;
    uint64_t request = 0;  // Initialized, Loaded, FailedToLoad
    uint64_t ad = 0;       // the ad concerned (0 for a failed load)
    std::optional<AdError> error;
    Reward reward;
};

// What is on screen, for the overlay and the scenario runner.
struct AdScreen {
    uint64_t shownAd = 0;  // 0: no full-screen ad
    AdFormat shownFormat = AdFormat::Interstitial;
    double shownAt = 0.0;      // game time the ad appeared
    uint32_t shownSerial = 0;  // counts shows, picks the promoted part of the game
    bool rewardEarned = false;
    uint64_t newestBanner = 0;         // 0: no banner view alive
    bool newestBannerLoading = false;  // a load is under way
    bool newestBannerVisible = false;  // loaded and not hidden
    int bannerCount = 0;
};

// What the game has asked of the network so far (tests read it through AdService).
struct AdRequestCounts {
    int initializations = 0;
    std::map<std::string, int> loads;  // by ad-unit id (banners not included)
    int canShowQueries = 0;
    int shows = 0;  // refused ones included
};

class AdNetwork {
public:
    using Sink = std::function<void(AdEvent event)>;

    static constexpr double kLoadLatency = 1.0;  // s of game time
    static constexpr double kShowLatency = 0.1;  // s from Show to opened / failed to open
    // s of game time before an interstitial can be closed / a rewarded ad earns its reward
    static constexpr double kCountdown = 5.0;
    static constexpr double kEpsilon = 1e-6;  // frame times are floats summed in a double

    explicit AdNetwork(Sink sink);
    ~AdNetwork();  // stops and joins the worker; pending answers are dropped
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // Each returns the request id its Initialized / Loaded / FailedToLoad event carries.
    uint64_t Initialize(double now);
    uint64_t Load(AdFormat format, std::string adUnitId, FillMode mode, double now);

    bool CanShow(uint64_t ad) const;
    // False (and nothing happens) when the ad is not loaded or was already shown.
    bool Show(uint64_t ad, FillMode mode, double now);
    // Gone at once, off the screen too; no further events.
    void Destroy(uint64_t ad);
    // The handle was dropped: a loaded ad goes, a shown one stays until it
    // closes, a banner view stays on screen (only Destroy removes it).
    void Release(uint64_t ad);

    // The full-screen ad being shown: closed at once (opened is sent first if
    // it was not yet), or made to fail to open. False if none is shown.
    bool CloseShown(double now);
    bool FailShown(double now);

    uint64_t CreateBanner(std::string adUnitId);
    void LoadBanner(uint64_t banner, FillMode mode, double now);
    void SetBannerVisible(uint64_t banner, bool visible);

    AdScreen Screen() const;
    AdRequestCounts Requests() const;

    // Publishes the game time and waits until every event due by then is sunk.
    void Pump(double now);

private:
    enum class State { Ready, Showing, Used, BannerIdle, BannerLoading, BannerLoaded, BannerFailed };
    struct Record {
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
        State state = State::Ready;
        bool released = false;
        bool openSent = false;
        bool rewardSent = false;
        bool visible = true;  // banners
        double shownAt = 0.0;
        uint32_t serial = 0;
    };
    enum class JobKind { Initialize, Load, LoadBanner, Open, FailOpen, Close, Reward };
    struct Job {
        double due = 0.0;
        uint64_t seq = 0;
        JobKind kind = JobKind::Initialize;
        uint64_t request = 0;
        uint64_t ad = 0;
        AdFormat format = AdFormat::Interstitial;
        FillMode mode = FillMode::Fill;
        std::string adUnitId;
        std::optional<AdError> error;
    };

    void Schedule(Job job);                             // locked
    bool PopDue(Job& out);                              // locked
    void Execute(Job& job, std::vector<AdEvent>& out);  // locked, worker thread
    void Run();                                         // worker thread
    void EndShow(uint64_t ad);                          // locked

    Sink sink_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::map<uint64_t, Record> records_;
    std::vector<Job> jobs_;
    std::vector<AdEvent> outbox_;  // worker only
    uint64_t nextId_ = 1;
    uint64_t nextSeq_ = 1;
    uint64_t shownAd_ = 0;
    uint32_t showCount_ = 0;
    double published_ = 0.0;
    uint64_t pumpRequested_ = 0;
    uint64_t pumpDone_ = 0;
    mutable AdRequestCounts requests_;
    bool stop_ = false;
    std::thread worker_;  // last: starts once everything above exists
};

}  // namespace Engine::Advertising
