/*
 * Simulates an ad server with a job queue that runs on game time. Request methods change records
 * and queue jobs with a due time under one mutex; queueing alone sends nothing. Pump publishes the
 * time, wakes the worker and waits while it takes the due jobs in order and hands their events to
 * the sink with the mutex released. A full-screen ad gets its record when its load succeeds and
 * can be shown once. Jobs refer to ads by id, so a job whose record has gone does nothing.
 */
#include "Engine/Ads/AdNetwork.h"

#include <algorithm>

namespace Engine::Advertising {

namespace {
AdError NetworkError() {
    return {AdError::kNetworkError, "Network error: the ad server did not answer."};
}
AdError OpenError() {
    return {AdError::kFailedToOpen, "The ad failed to open."};
}
}  // namespace

// The match is exact and case-sensitive. These names are also what FillModeName returns, so the
// two functions must be changed together.
std::optional<FillMode> ParseFillMode(std::string_view text) {
    if (text == "fill") return FillMode::Fill;
    if (text == "nofill") return FillMode::NoFill;
    if (text == "error") return FillMode::Error;
    if (text == "fail-open") return FillMode::FailOpen;
    return std::nullopt;
}

const char* FillModeName(FillMode mode) {
    switch (mode) {
        case FillMode::Fill:
            return "fill";
        case FillMode::NoFill:
            return "nofill";
        case FillMode::Error:
            return "error";
        case FillMode::FailOpen:
            return "fail-open";
    }
    return "fill";
}

const char* ShownAdName(ShownAd shown) {
    switch (shown) {
        case ShownAd::None:
            return "none";
        case ShownAd::Interstitial:
            return "interstitial";
        case ShownAd::Rewarded:
            return "rewarded";
    }
    return "none";
}

const char* BannerStateName(BannerState state) {
    switch (state) {
        case BannerState::None:
            return "none";
        case BannerState::Loading:
            return "loading";
        case BannerState::Shown:
            return "shown";
        case BannerState::Hidden:
            return "hidden";
    }
    return "none";
}

AdNetwork::AdNetwork(Sink sink) : sink_(std::move(sink)) {
    jobs_.reserve(32);
    outbox_.reserve(16);
    // Started in the body, after the reserves, because Run may touch the queue and outbox as soon
    // as the thread exists.
    worker_ = std::thread([this] { Run(); });
}

AdNetwork::~AdNetwork() {
    {
        // Setting the flag under the mutex closes the gap between the worker's test of it and its
        // going to sleep; without the lock the wake-up could be lost and join would hang.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

// ---- Requests (main thread) ----------------------------------------------------

uint64_t AdNetwork::Initialize(double now) {
    std::lock_guard lock(mutex_);
    Job job;
    job.kind = JobKind::Initialize;
    job.request = nextId_++;
    ++requests_.initializations;
    // Due at once, yet the answer still waits for the next Pump, so the caller has the request id
    // before the event arrives.
    job.due = now;
    const uint64_t id = job.request;
    Schedule(std::move(job));
    return id;
}

uint64_t AdNetwork::Load(AdFormat format, std::string adUnitId, FillMode mode, double now) {
    std::lock_guard lock(mutex_);
    Job job;
    job.kind = JobKind::Load;
    job.request = nextId_++;
    // Counted before the id string is moved into the job below; after the move the key would be
    // unspecified.
    ++requests_.loads[adUnitId];
    job.format = format;
    // The mode is fixed at the time of the request, so a later change of mode does not alter loads
    // already queued. A load asked for at 3.0 is due at 4.0.
    job.mode = mode;
    job.adUnitId = std::move(adUnitId);
    job.due = now + kLoadLatency;
    const uint64_t id = job.request;
    Schedule(std::move(job));
    return id;
}

bool AdNetwork::CanShow(uint64_t ad) const {
    std::lock_guard lock(mutex_);
    // Each query counts, even for an unknown id, which is why requests_ is mutable in this const
    // method.
    ++requests_.canShowQueries;
    auto it = records_.find(ad);
    return it != records_.end() && it->second.format != AdFormat::Banner && it->second.state == State::Ready;
}

bool AdNetwork::Show(uint64_t ad, FillMode mode, double now) {
    std::lock_guard lock(mutex_);
    ++requests_.shows;
    auto it = records_.find(ad);
    if (it == records_.end() || it->second.format == AdFormat::Banner || it->second.state != State::Ready)
        return false;
    Record& rec = it->second;
    // Set before the branch below, so an ad that fails to open is used up as well and cannot be
    // tried again.
    rec.state = State::Used;  // an ad shows once
    Job job;
    job.ad = ad;
    job.due = now + kShowLatency;
    // A failure to open still returns true, since it is reported later as an event; false is kept
    // for ads that were not ready. If another ad is on screen, that error wins over the one from
    // the mode.
    if (mode == FillMode::FailOpen || shownAd_ != 0) {
        job.kind = JobKind::FailOpen;
        job.error = shownAd_ != 0 ? AdError{AdError::kAlreadyShowing, "Another full-screen ad is showing."}
                                  : OpenError();
        Schedule(std::move(job));
        return true;
    }
    // The ad counts as showing from this moment, before its Opened event is sent, so a second Show
    // in between is turned into a failure.
    rec.state = State::Showing;
    rec.shownAt = now;
    rec.serial = showCount_++;
    shownAd_ = ad;
    job.kind = JobKind::Open;
    Schedule(std::move(job));
    if (rec.format == AdFormat::Rewarded) {
        Job reward;
        reward.kind = JobKind::Reward;
        reward.ad = ad;
        // Shown at 10.0, the ad opens at 10.1 and earns its reward at 15.0. If it is closed at
        // 12.0 its state is no longer Showing, and the reward job passes without an event.
        reward.due = now + kCountdown;
        Schedule(std::move(reward));
    }
    return true;
}

void AdNetwork::Destroy(uint64_t ad) {
    std::lock_guard lock(mutex_);
    // shownAd_ must not outlive its record, because Screen looks it up with at(), which throws on
    // a missing id.
    if (shownAd_ == ad) shownAd_ = 0;
    records_.erase(ad);
}

void AdNetwork::Release(uint64_t ad) {
    std::lock_guard lock(mutex_);
    auto it = records_.find(ad);
    if (it == records_.end()) return;
    Record& rec = it->second;
    // A showing ad needs its record until its end event has been built; Execute then erases it.
    // Banners are only marked, and no job removes them.
    if (rec.format == AdFormat::Banner || rec.state == State::Showing) {
        rec.released = true;  // a shown ad is dropped once it has closed
        return;
    }
    records_.erase(it);
}

// The caller holds the mutex. Leaving Showing here, before the closing job runs, silences Open and
// Reward jobs still in the queue and lets a released record be dropped.
void AdNetwork::EndShow(uint64_t ad) {
    auto it = records_.find(ad);
    if (it != records_.end()) it->second.state = State::Used;
    if (shownAd_ == ad) shownAd_ = 0;
}

bool AdNetwork::CloseShown(double now) {
    {
        std::lock_guard lock(mutex_);
        if (shownAd_ == 0) return false;
        Job job;
        job.kind = JobKind::Close;
        // The id is copied into the job before EndShow clears shownAd_.
        job.ad = shownAd_;
        job.due = now;
        EndShow(shownAd_);
        Schedule(std::move(job));
    }
    // Called after the block has released the mutex, as Pump locks it again and std::mutex is not
    // recursive. The job is due now, so its events have reached the sink before this returns.
    Pump(now);
    return true;
}

bool AdNetwork::FailShown(double now) {
    {
        std::lock_guard lock(mutex_);
        if (shownAd_ == 0) return false;
        Job job;
        job.kind = JobKind::FailOpen;
        job.ad = shownAd_;
        job.due = now;
        job.error = OpenError();
        EndShow(shownAd_);
        Schedule(std::move(job));
    }
    Pump(now);
    return true;
}

uint64_t AdNetwork::CreateBanner(std::string adUnitId) {
    std::lock_guard lock(mutex_);
    // Requests, ads and banners share one counter, so ids have gaps but keep growing, and Screen
    // relies on that order to find the newest banner.
    const uint64_t id = nextId_++;
    Record rec;
    rec.format = AdFormat::Banner;
    rec.adUnitId = std::move(adUnitId);
    rec.state = State::BannerIdle;
    records_.emplace(id, std::move(rec));
    return id;
}

void AdNetwork::LoadBanner(uint64_t banner, FillMode mode, double now) {
    std::lock_guard lock(mutex_);
    auto it = records_.find(banner);
    if (it == records_.end() || it->second.format != AdFormat::Banner) return;
    // A reload takes a loaded banner back to loading, so Screen reports it as not visible until
    // the answer comes.
    it->second.state = State::BannerLoading;
    Job job;
    job.kind = JobKind::LoadBanner;
    job.ad = banner;
    job.mode = mode;
    job.due = now + kLoadLatency;
    Schedule(std::move(job));
}

void AdNetwork::SetBannerVisible(uint64_t banner, bool visible) {
    std::lock_guard lock(mutex_);
    auto it = records_.find(banner);
    if (it != records_.end() && it->second.format == AdFormat::Banner) it->second.visible = visible;
}

AdScreen AdNetwork::Screen() const {
    std::lock_guard lock(mutex_);
    AdScreen screen;
    if (shownAd_ != 0) {
        // The record exists here: Destroy clears shownAd_ together with it, and Release does not
        // erase an ad that is Showing.
        const Record& rec = records_.at(shownAd_);
        screen.shownAd = shownAd_;
        screen.shownFormat = rec.format;
        screen.shownAt = rec.shownAt;
        screen.shownSerial = rec.serial;
        screen.rewardEarned = rec.rewardSent;
    }
    for (const auto& [id, rec] : records_) {
        if (rec.format != AdFormat::Banner) continue;
        ++screen.bannerCount;
        screen.newestBanner = id;  // ids grow: the last one is the newest
        screen.newestBannerLoading = rec.state == State::BannerLoading;
        screen.newestBannerVisible = rec.state == State::BannerLoaded && rec.visible;
    }
    return screen;
}

AdRequestCounts AdNetwork::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// ---- The worker ------------------------------------------------------------------

void AdNetwork::Schedule(Job job) {
    // The caller holds the mutex. The sequence number orders jobs with equal due times, and the
    // worker is not woken here; that is left to Pump.
    job.seq = nextSeq_++;
    jobs_.push_back(std::move(job));
}

bool AdNetwork::PopDue(Job& out) {
    // Earliest due first, then in the order they were asked for.
    auto best = jobs_.end();
    for (auto it = jobs_.begin(); it != jobs_.end(); ++it) {
        // Summed frame times can fall just short of a due time: a job due at 1.0 also runs at
        // 0.9999995, within the tolerance, instead of a frame later.
        if (it->due > published_ + kEpsilon) continue;
        if (best == jobs_.end() || it->due < best->due || (it->due == best->due && it->seq < best->seq))
            best = it;
    }
    if (best == jobs_.end()) return false;
    out = std::move(*best);
    jobs_.erase(best);
    return true;
}

void AdNetwork::Execute(Job& job, std::vector<AdEvent>& out) {
    // Looked up afresh for each job, because Destroy or Release may have removed the ad since the
    // job was queued.
    auto record = [&]() -> Record* {
        auto it = records_.find(job.ad);
        return it == records_.end() ? nullptr : &it->second;
    };
    auto dropIfReleased = [&] {
        auto it = records_.find(job.ad);
        if (it != records_.end() && it->second.released && it->second.state != State::Showing)
            records_.erase(it);
    };
    AdEvent event;
    event.request = job.request;
    event.ad = job.ad;
    switch (job.kind) {
        case JobKind::Initialize:
            event.kind = AdEvent::Kind::Initialized;
            out.push_back(std::move(event));
            break;
        case JobKind::Load:
            // FailOpen loads normally, since that mode acts in Show. NoFill sends its failure
            // without an error, while Error attaches the network error.
            if (job.mode == FillMode::NoFill || job.mode == FillMode::Error) {
                event.kind = AdEvent::Kind::FailedToLoad;
                if (job.mode == FillMode::Error) event.error = NetworkError();
            } else {
                Record rec;
                rec.format = job.format;
                rec.adUnitId = std::move(job.adUnitId);
                // The ad id is drawn only when the load succeeds, so it differs from the request
                // id; the event carries both.
                event.ad = nextId_++;
                records_.emplace(event.ad, std::move(rec));
                event.kind = AdEvent::Kind::Loaded;
            }
            out.push_back(std::move(event));
            break;
        case JobKind::LoadBanner:
            // NOTE: banner results are not reported; a loaded view simply shows.
            if (Record* rec = record(); rec && rec->state == State::BannerLoading)
                rec->state = job.mode == FillMode::NoFill || job.mode == FillMode::Error
                                 ? State::BannerFailed
                                 : State::BannerLoaded;
            break;
        case JobKind::Open:
            if (Record* rec = record(); rec && rec->state == State::Showing && !rec->openSent) {
                rec->openSent = true;
                event.kind = AdEvent::Kind::Opened;
                out.push_back(std::move(event));
            }
            break;
        case JobKind::Reward:
            // The Showing test limits the reward to an ad still on screen, and rewardSent limits
            // it to one per show.
            if (Record* rec = record(); rec && rec->state == State::Showing && !rec->rewardSent) {
                rec->rewardSent = true;
                event.kind = AdEvent::Kind::EarnedReward;
                event.reward = {10, "coins"};
                out.push_back(std::move(event));
            }
            break;
        case JobKind::Close:
            if (Record* rec = record()) {
                // An ad shown at 10.0 and closed at 10.05 has not reached its opening at 10.1.
                // Opened is sent first here, so a listener does not see Closed without it.
                if (!rec->openSent) {  // closed before its opening was told
                    rec->openSent = true;
                    AdEvent opened = event;
                    opened.kind = AdEvent::Kind::Opened;
                    out.push_back(std::move(opened));
                }
                event.kind = AdEvent::Kind::Closed;
                out.push_back(std::move(event));
                dropIfReleased();
            }
            break;
        case JobKind::FailOpen:
            // An ad destroyed in the meantime has no record, so its failure is not reported.
            if (record()) {
                event.kind = AdEvent::Kind::FailedToOpen;
                event.error = std::move(job.error);
                out.push_back(std::move(event));
                dropIfReleased();
            }
            break;
    }
}

void AdNetwork::Run() {
    std::unique_lock lock(mutex_);
    Job job;
    for (;;) {
        // Comparing counters, not just waiting for a signal, covers spurious wake-ups and a
        // request made before the worker reached this wait.
        wake_.wait(lock, [this] { return stop_ || pumpDone_ < pumpRequested_; });
        if (stop_) break;
        // Read before the queue is drained, so a pump requested during the pass stays above
        // pumpDone_ and gets a pass of its own.
        const uint64_t ticket = pumpRequested_;
        while (PopDue(job)) {
            outbox_.clear();
            Execute(job, outbox_);
            // The sink runs unlocked so that it may wait on other locks or call methods that take
            // this mutex. The queue may change meanwhile, so PopDue searches it again for each
            // job. The outbox needs no lock, as only this thread uses it.
            lock.unlock();
            for (AdEvent& event : outbox_) sink_(std::move(event));
            lock.lock();
            if (stop_) break;
        }
        pumpDone_ = ticket;
        done_.notify_all();
    }
    // On stopping, outstanding pumps are marked done, so nobody waits for a worker that has left.
    pumpDone_ = pumpRequested_;
    done_.notify_all();
}

void AdNetwork::Pump(double now) {
    std::unique_lock lock(mutex_);
    // Time never runs backwards: a smaller `now` leaves the published time as it was.
    published_ = std::max(published_, now);
    // Nothing due: no need to wake the worker (the usual frame costs one lock).
    const bool anyDue = std::any_of(jobs_.begin(), jobs_.end(),
                                    [this](const Job& job) { return job.due <= published_ + kEpsilon; });
    // This test must match the one in PopDue; if it were stricter, a due job could wait for a
    // later frame.
    if (!anyDue) return;
    const uint64_t ticket = ++pumpRequested_;
    wake_.notify_one();
    // The wait releases the mutex, which the worker needs for its pass. It ends once this ticket
    // has been reached or the network is stopping.
    done_.wait(lock, [&] { return pumpDone_ >= ticket || stop_; });
}

}  // namespace Engine::Advertising
