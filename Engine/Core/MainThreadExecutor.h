#pragma once
// Actions queued from any thread, run on the main thread at the next frame update.

#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

class MainThreadExecutor {
public:
    // Thread-safe.
    static void Enqueue(std::function<void()> action);
    // Main thread: runs what was queued before this call; actions queued
    // while running wait for the next frame.
    static void RunPending();
    static size_t PendingCount();
    static void Clear();

private:
    static std::mutex& Mutex();
    static std::vector<std::function<void()>>& Queue();
};

}  // namespace Engine
