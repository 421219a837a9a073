#pragma once
// EventBus: the static hub through which components that do not know each
// other talk. Each event is an ordered list of (receiver, method) handlers.
// Subscribing the same pair twice adds it twice; unsubscribing removes the
// most recently added equal pair; raising calls the handlers in order, and a
// nested raise runs to completion before the outer one goes on.
//
//   EventBus::coinChanged.Subscribe<&Coin::UpdateCoin>(*this);
//
// A handler whose receiver is gone or marked for destruction is skipped, and
// one whose receiver is gone is dropped (every subscriber unsubscribes when
// destroyed; this only guards against a missed one).

#include <vector>

#include "Engine/Core/Signal.h"
#include "Engine/Core/Trace.h"

namespace Game {

// One bus event: a named signal with explicit subscribe and unsubscribe.
template <typename... Args>
class Event {
public:
    explicit Event(const char* name) : name_(name) {}

    template <auto Method, typename T>
    void Subscribe(T& receiver) {
        signal_.template Add<Method>(receiver);
    }
    template <auto Method, typename T>
    void Unsubscribe(T& receiver) {
        signal_.template Remove<Method>(receiver);
    }
    void Raise(Args... args) {
        Engine::Trace::Count(name_);
        signal_.Emit(args...);
    }

    size_t HandlerCount() const { return signal_.Count(); }
    const char* Name() const { return name_; }
    void Clear() { signal_.Clear(); }

private:
    const char* name_;
    Engine::Signal<Args...> signal_;
};

class EventBus {
public:
    static inline Event<> coinChanged{"coinChanged"};
    static inline Event<> diamondChanged{"diamondChanged"};
    static inline Event<bool> switchMusic{"switchMusic"};
    static inline Event<> playBallSound{"playBallSound"};
    static inline Event<> playChickenSound{"playChickenSound"};
    static inline Event<> playClickSound{"playClickSound"};
    static inline Event<> playClothSound{"playClothSound"};
    static inline Event<> playCrashSound{"playCrashSound"};
    static inline Event<> playFoodSound{"playFoodSound"};
    static inline Event<> playHitSound{"playHitSound"};
    static inline Event<> playJumpSound{"playJumpSound"};
    static inline Event<> playSleepSound{"playSleepSound"};
    static inline Event<> playWashSound{"playWashSound"};
    static inline Event<> playWinSound{"playWinSound"};
    static inline Event<> showInterstitial{"showInterstitial"};
    static inline Event<int> showInterstitialAndLoadScene{"showInterstitialAndLoadScene"};
    static inline Event<> showBanner{"showBanner"};
    static inline Event<> hideBanner{"hideBanner"};
    static inline Event<> destroyBanner{"destroyBanner"};

    // Drops every handler (tests start from an empty hub).
    static void ClearAll();
};

}  // namespace Game
