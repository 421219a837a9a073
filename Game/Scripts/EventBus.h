#pragma once
// EventBus: the static hub through which components that do not know each
// other talk. Each event is an ordered list of (receiver, method) handlers.
// Subscribing the same pair twice adds it twice; unsubscribing removes the
// most recently added equal pair; raising calls the handlers in order, and a
// nested raise runs to completion before the outer one goes on.
//
//   EventBus::coinChanged.Subscribe<&Coin::UpdateCoin>(*this);
//
// A handler whose receiver has been destroyed is skipped (every subscriber
// unsubscribes when destroyed; this only guards against a missed one).

#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Trace.h"

namespace Game {

template <typename... Args>
class Event {
public:
    explicit Event(const char* name) : name_(name) {}

    template <auto Method, typename T>
    void Subscribe(T& receiver) {
        handlers_.push_back({receiver.Id(), &Invoke<Method, T>});
    }

    template <auto Method, typename T>
    void Unsubscribe(T& receiver) {
        const Handler wanted{receiver.Id(), &Invoke<Method, T>};
        for (size_t i = handlers_.size(); i-- > 0;)
            if (handlers_[i] == wanted) {
                handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }

    void Raise(Args... args) {
        Engine::Trace::Count(name_);
        if (handlers_.empty()) return;
        // The list as it was at the raise: handlers may subscribe or unsubscribe.
        const std::vector<Handler> handlers = handlers_;
        for (const Handler& h : handlers)
            if (Engine::Object* receiver = Engine::ObjectDb::Lookup(h.receiver)) h.invoke(receiver, args...);
    }

    size_t HandlerCount() const { return handlers_.size(); }
    const char* Name() const { return name_; }
    void Clear() { handlers_.clear(); }

private:
    struct Handler {
        Engine::ObjectId receiver;
        void (*invoke)(Engine::Object*, Args...);
        bool operator==(const Handler&) const = default;
    };

    // One function per (class, method): its address identifies the method.
    template <auto Method, typename T>
    static void Invoke(Engine::Object* receiver, Args... args) {
        (static_cast<T*>(receiver)->*Method)(args...);
    }

    const char* name_;
    std::vector<Handler> handlers_;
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
