#include "Engine/Storage/StoreWriter.h"

#include <utility>

#include "Engine/Core/ThreadPriority.h"

namespace Engine {

StoreWriter::StoreWriter(CommitFn commit, std::function<void()> onFailure)
    : commit_(std::move(commit)), onFailure_(std::move(onFailure)) {
    thread_ = std::thread([this] { Run(); });
}

StoreWriter::~StoreWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

bool StoreWriter::Submit(Changes batch) {
    {
        std::lock_guard lock(mutex_);
        if (failed_) return false;  // nothing more reaches the file
        queue_.push_back(std::move(batch));
        ++submitted_;
    }
    wake_.notify_one();
    return true;
}

bool StoreWriter::Flush() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return committed_ == submitted_ || failed_; });
    return !failed_;
}

bool StoreWriter::Failed() const {
    std::lock_guard lock(mutex_);
    return failed_;
}

std::string StoreWriter::Error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void StoreWriter::SetObserver(Observer observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

void StoreWriter::Run() {
    // NOTE: a writer woken by Submit would otherwise often take the main thread's core
    // for the CPU part of its commit (some 0.1 ms, more on a busy machine) before it
    // blocks on the disk; below the main thread it runs when the main thread waits.
    RunBelowMainThread(kNice);
    std::vector<Changes> taken;
    Changes merged;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and everything is written
            taken.swap(queue_);
        }
        // Every batch queued meanwhile goes into one transaction, in order.
        merged.clear();
        for (Changes& batch : taken)
            for (auto& change : batch) merged.push_back(std::move(change));
        const size_t batches = taken.size();
        taken.clear();
        if (!CommitNow(merged, batches)) return;
    }
}

bool StoreWriter::CommitNow(const Changes& changes, size_t batches) {
    Observer observer;
    {
        std::lock_guard lock(mutex_);
        observer = observer_;
    }
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    const bool ok = commit_(changes, error);
    // NOTE: told before Flush can return, so a flushed commit has been observed.
    if (ok && observer) observer(std::chrono::steady_clock::now() - start, batches);
    {
        std::lock_guard lock(mutex_);
        if (ok) {
            committed_ += batches;
        } else {
            failed_ = true;
            error_ = std::move(error);
            queue_.clear();
        }
    }
    done_.notify_all();
    if (!ok && onFailure_) onFailure_();
    return ok;
}

}  // namespace Engine
