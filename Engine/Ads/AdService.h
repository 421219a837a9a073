#pragma once
// AdService: runs the simulated advertising SDK for one Runtime and is the
// thin wrapper that brings its callbacks to the main thread.
//
// The front end (and any test that plays ads) creates one after its Runtime
// and destroys it before the Runtime:
//     Engine::Runtime runtime;
//     Engine::Advertising::AdService ads(runtime);   // FillMode::Fill
// It owns the network thread (joined in the destructor) and is an
// Engine::System: at the end of every frame (the late frame hook) it publishes the
// game time to the network and waits until every answer due by then has been
// handed to MainThreadExecutor, so game code sees it at the next frame update.
//
// Scenario runner / windowed front end (main thread):
//   SetFillMode(mode)      what the network answers from now on (`ads fill|nofill|error|fail-open`)
//   Shown()                the full-screen ad being shown (`ad` query)
//   CloseShownAd()         closes it at once, whatever its countdown (`ad close`)
//   FailShownAd()          makes it fail to open (`ad fail`); the opened event
//                          is withheld if it was not yet sent (within kShowLatency)
//   TapClose()             the player's close button (after the countdown; rewarded at once)
//   BannerCount(), NewestBannerState()   (`banners`, `banner` queries)
//   Overlay()              what to draw (AdOverlay.h)
// Closed / failed-to-open events from these reach the game at the next frame update.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Ads/AdNetwork.h"
#include "Engine/Ads/AdOverlay.h"
#include "Engine/Ads/AdTypes.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"

namespace Engine::Advertising {

class FullScreenAd;

// While a full-screen ad is up it is the top input layer: it takes every tap
// (only its close button answers) and the back key (closes it where it can be
// closed, else nothing), so nothing reaches the scene under it.
class AdService : public System, public InputLayer {
public:
    explicit AdService(Runtime& runtime, FillMode mode = FillMode::Fill);
    ~AdService() override;
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // The running service, or nullptr.
    static AdService* Current();

    void SetFillMode(FillMode mode) { mode_ = mode; }
    FillMode GetFillMode() const { return mode_; }

    ShownAd Shown() const;
    bool CloseShownAd();
    bool FailShownAd();
    bool TapClose();
    int BannerCount() const;
    BannerState NewestBannerState() const;
    AdOverlay Overlay() const;

    // The house ads' texts, from the game; shown in turn.
    void SetPromos(std::vector<AdOverlay::PromoText> promos) { promos_ = std::move(promos); }

    void OnFrameEnd() override;
    bool TakesInput() const override { return Shown() != ShownAd::None; }
    void OnLayerTap(glm::vec2 canvasPoint) override;
    void OnLayerBack() override { TapClose(); }

    // ---- For the SDK classes ----
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd>, const AdError*)>;
    static AdService* Find(uint64_t serial);  // nullptr once that service is gone
    uint64_t Serial() const { return serial_; }
    double Now() const;
    AdNetwork& Network() { return network_; }
    void StartInitialize(std::function<void()> onComplete);
    void StartLoad(AdFormat format, const std::string& adUnitId, LoadCallback callback);
    void Forget(uint64_t ad);                // a handle went away
    void DispatchFromQueue(AdEvent& event);  // main thread, from the executor

private:
    static constexpr double kPendingPoll = 0.05;  // seconds between frames while an answer is due
    static AdService* current_;
    static uint64_t nextSerial_;

    Runtime* runtime_;
    uint64_t serial_;
    FillMode mode_;
    struct PendingLoad {
        AdFormat format;
        LoadCallback callback;
    };
    std::unordered_map<uint64_t, PendingLoad> loads_;
    std::unordered_map<uint64_t, std::function<void()>> inits_;
    std::unordered_map<uint64_t, std::weak_ptr<FullScreenAd>> handles_;
    std::vector<AdOverlay::PromoText> promos_;
    AdNetwork network_;  // last: its thread stops before the rest goes
};

}  // namespace Engine::Advertising
