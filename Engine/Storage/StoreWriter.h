#pragma once
// StoreWriter: commits the store's batches in the order they were made, so
// that the main thread never waits on the disk for a write.
//
// On the desktop it owns a thread (and, through `commit`, the one SQLite
// connection): Submit queues a batch and returns at once; the thread takes
// every batch queued meanwhile and commits them together in one transaction
// (each batch stays whole: the file only ever holds a prefix of the batches).
// In the browser (StoreWriterWeb.cpp) the file system lives on the page's
// thread, so Submit commits there and then, as before.
//
// After the first commit that fails, nothing more is committed; the failure
// is kept for the main thread (Failed, Error) and `onFailure` is called once,
// on the writer's thread.
//
// Threads: every public method but the callbacks is for the main thread.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/ThreadPriority.h"
#include "Engine/Storage/KeyValueStore.h"

namespace Engine {

class StoreWriter {
public:
    using Changes = std::vector<KeyValueStore::Change>;
    // Commits `changes` as one transaction; false with `error` set. Runs on the writer's thread.
    using CommitFn = std::function<bool(const Changes& changes, std::string& error)>;
    // After each commit, on the writer's thread: how long it took and how many batches it held.
    using Observer = std::function<void(std::chrono::nanoseconds took, size_t batches)>;

    StoreWriter(CommitFn commit, std::function<void()> onFailure);
    // Commits what is queued, then stops.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Queues `batch`; false (and nothing queued) once a commit has failed.
    // In the browser the batch is committed before it returns.
    bool Submit(Changes batch);
    // Waits until every batch submitted so far is committed (or a commit failed).
    // False once a commit has failed.
    bool Flush();
    bool Failed() const;
    std::string Error() const;
    void SetObserver(Observer observer);

private:
    static constexpr int kNice = kWorkerNice;  // the writer thread's priority (Linux nice value)

    void Run();
    bool CommitNow(const Changes& changes, size_t batches);

    CommitFn commit_;
    std::function<void()> onFailure_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the writer: work or stop
    std::condition_variable done_;  // Flush: a commit ended
    std::vector<Changes> queue_;
    uint64_t submitted_ = 0;  // batches
    uint64_t committed_ = 0;  // batches done with (committed, or dropped after a failure)
    bool failed_ = false;
    bool stop_ = false;
    std::string error_;
    Observer observer_;
    std::thread thread_;  // last: starts once everything above exists
};

}  // namespace Engine
