/*
 * Forwards initialization to the running ad service and posted actions to the main-thread queue;
 * without a service the completion callback is dropped, while posted actions are still queued.
 */
#include "Engine/Ads/AdsSdk.h"

#include "Engine/Ads/AdService.h"
#include "Engine/Core/MainThreadExecutor.h"
#include "Engine/Log/Log.h"

namespace Engine::Advertising {

void AdsSdk::StartInitialize(std::function<void()> onComplete) {
    if (AdService* service = AdService::Current()) {
        service->StartInitialize(std::move(onComplete));
        return;
    }
    Log::Error("ADS: no ad service is running; the SDK stays off");
}

void AdsSdk::Post(std::function<void()> action) {
    MainThreadExecutor::Enqueue(std::move(action));
}

}  // namespace Engine::Advertising
