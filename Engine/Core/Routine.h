#pragma once
// Routines: C++20 coroutines owned by a behaviour, resumed by the runtime
// after OnFrame. `co_await WaitSeconds{t}` waits t seconds of game time;
// `co_await NextFrame{}` waits one frame. A routine ends with its owner.

#include <exception>

#include "Engine/Core/Coroutine.h"

namespace Engine {

class Routine {
public:
    struct promise_type {
        float wait = 0.0f;    // seconds to wait before the next resume
        float waited = 0.0f;  // game time accumulated since the last suspend
        Routine get_return_object() {
            return Routine(Co::coroutine_handle<promise_type>::from_promise(*this));
        }
        Co::suspend_always initial_suspend() noexcept { return {}; }
        Co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = Co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = other.handle_;
            other.handle_ = {};
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = seconds;
        h.promise().waited = 0.0f;
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = 0.0f;
        h.promise().waited = 0.0f;
    }
    void await_resume() const noexcept {}
};

}  // namespace Engine
