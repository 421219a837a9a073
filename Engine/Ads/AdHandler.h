#pragma once
// Guard: wraps a game handler so that it runs only while its receiver lives.
// Every SDK callback is stored this way: a Ref to the receiver, never a raw
// pointer, so an answer that arrives after the scene was left (or once the
// receiver is marked for destruction) does nothing.

#include <functional>
#include <type_traits>
#include <utility>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Signal.h"

namespace Engine::Advertising::Detail {

// `f` is called as f(receiver, args...) on the main thread, if the receiver is alive.
// Usage: Guard<const AdError&>(*this, [](MyComponent& self, const AdError& e) { ... })
template <typename... Args, typename T, typename F>
std::function<void(Args...)> Guard(T& receiver, F&& f) {
    static_assert(std::is_base_of_v<Object, T>, "the receiver must be an engine object, e.g. a component");
    return [ref = Ref<T>(receiver), fn = std::forward<F>(f)](Args... args) mutable {
        // Gone or marked for destruction: no further callbacks (the signal rule).
        if (!Receives(ref.Id())) return;
        fn(*ref.Get(), args...);
    };
}

}  // namespace Engine::Advertising::Detail
