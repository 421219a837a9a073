/*
 * Keeps one process-wide queue behind a mutex; RunPending moves it out as a batch and runs that in
 * queue order.
 */
#include "Engine/Core/MainThreadExecutor.h"

namespace Engine {

std::mutex& MainThreadExecutor::Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::function<void()>>& MainThreadExecutor::Queue() {
    static std::vector<std::function<void()>> queue;
    return queue;
}

void MainThreadExecutor::Enqueue(std::function<void()> action) {
    std::lock_guard lock(Mutex());
    Queue().push_back(std::move(action));
}

void MainThreadExecutor::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(Mutex());
        if (Queue().empty()) return;
        // Swapping under the lock and running after its release lets an action call Enqueue
        // without deadlocking on the mutex.
        batch.swap(Queue());
    }
    for (auto& action : batch) action();
}

size_t MainThreadExecutor::PendingCount() {
    std::lock_guard lock(Mutex());
    return Queue().size();
}

void MainThreadExecutor::Clear() {
    std::lock_guard lock(Mutex());
    Queue().clear();
}

}  // namespace Engine
