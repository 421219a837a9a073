#pragma once
// The advertising SDK, as game code sees it. Include this one header.
//
//   AdsSdk::Initialize(*this, [](T& self) {});          // completion at a frame update
//   AdsSdk::RunOnMainThread(*this, [](T& self) {...});  // runs at the next frame update
//   InterstitialAd::Load / CanShowAd / Show / Destroy   (InterstitialAd.h)
//   RewardedAd::Load / CanShowAd / Show(receiver, onReward) / Destroy   (RewardedAd.h)
//   FullScreenAd events: OnFullScreenContentOpened / Closed / FailedToOpen   (FullScreenAd.h)
//   BannerView::Create / LoadAd / Show / Hide / Destroy   (BannerView.h)
//   AdRequest, AdError (code, message, ToString()), Reward (amount, type)   (AdTypes.h)
//
// Every callback takes a receiver (the component that handles it) and runs on
// the main thread at a frame update, only while the receiver lives; nothing
// needs locking. The SDK itself answers from its own thread (AdNetwork); the
// wrapper (AdService) moves every answer to Engine::MainThreadExecutor.
// Loads need no initialisation first. Without a running AdService (front ends
// and tests create one) loads fail with an error and a log line.

#include <functional>
#include <utility>

#include "Engine/Ads/AdHandler.h"
#include "Engine/Ads/AdTypes.h"
#include "Engine/Ads/BannerView.h"
#include "Engine/Ads/InterstitialAd.h"
#include "Engine/Ads/RewardedAd.h"

namespace Engine::Advertising {

class AdsSdk {
public:
    // onComplete(T& receiver), at the frame update after the SDK is ready.
    template <typename T, typename F>
    static void Initialize(T& receiver, F onComplete) {
        StartInitialize(Detail::Guard<>(receiver, std::move(onComplete)));
    }
    static void Initialize() { StartInitialize(nullptr); }

    // The SDK's main-thread executor: action(T& receiver) at the next frame update.
    template <typename T, typename F>
    static void RunOnMainThread(T& receiver, F action) {
        Post(Detail::Guard<>(receiver, std::move(action)));
    }

private:
    static void StartInitialize(std::function<void()> onComplete);
    static void Post(std::function<void()> action);
};

}  // namespace Engine::Advertising
