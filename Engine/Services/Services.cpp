/*
 * Brings the process-wide state and the engine systems up in one constructor and takes them down
 * in the destructor. Shared state such as the current store, locale, seed and clock is set first,
 * then the systems are registered with the runtime, and the optional ad service comes last because
 * it is built on that runtime. Teardown runs the other way.
 */
#include "Engine/Services/Services.h"

#include <cassert>

#include "Engine/Ads/AdService.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Clock/RegionalSettings.h"
#include "Engine/Core/Trace.h"
#include "Engine/Log/Log.h"
#include "Engine/Random/Random.h"

namespace Engine {

Services* Services::current_ = nullptr;

namespace {
KeyValueStorePtr OrMemory(KeyValueStorePtr store) {
    if (!store) store = std::make_unique<MemoryStore>();
    return store;
}
}  // namespace

// The options' store is moved into storePtr before the reference binds to it, which relies on
// storePtr being declared ahead of store.
Services::Services(ServicesOptions options) : storePtr(OrMemory(std::move(options.store))), store(*storePtr) {
    assert(!current_ && "one Services at a time");
    current_ = this;
    Trace::Reset();
    Audio::ResetCounts();
    KeyValueStore::SetCurrent(&store);
    if (options.locale) {
        if (!RegionalSettings::SetLocale(*options.locale)) Log::Error("TIME: using the C locale");
    } else {
        RegionalSettings::FromEnvironment();
    }
    Random::Seed(options.seed);
    if (options.clock) {
        Clock::Set(*options.clock);
    } else {
        Clock::UseSystem();
    }
    if (options.audioDevice) Audio::UseDevice(std::move(options.audioDevice));
    Audio::SetMuted(options.mute);
    runtime.AddSystem(&physics);
    runtime.AddSystem(&ui);
    runtime.AddSystem(&input);
    runtime.AddSystem(&animation);
    runtime.AddSystem(&audio);
    if (options.ads) {
        adsPtr = std::make_unique<Advertising::AdService>(runtime, *options.ads);
        input.AddLayer(adsPtr.get());
    }
}

// The input layer is a raw pointer into adsPtr, so it is removed before the ad service is freed.
// The current store is cleared here because storePtr is destroyed only after this body.
Services::~Services() {
    if (adsPtr) input.RemoveLayer(adsPtr.get());
    adsPtr.reset();
    runtime.RemoveSystem(&audio);
    runtime.RemoveSystem(&animation);
    runtime.RemoveSystem(&input);
    runtime.RemoveSystem(&ui);
    runtime.RemoveSystem(&physics);
    Audio::Shutdown();
    KeyValueStore::SetCurrent(nullptr);
    Clock::UseSystem();
    current_ = nullptr;
}

// The result of Flush is not needed, since Flush reports a failure itself.
void Services::SentToBackground() {
    if (current_) current_->store.Flush();
}

Services& Services::Current() {
    assert(current_ && "no Services");
    return *current_;
}

}  // namespace Engine
