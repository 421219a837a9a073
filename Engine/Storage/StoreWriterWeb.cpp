#include <utility>

#include "Engine/Storage/StoreWriter.h"

namespace Engine {

// NOTE: in the browser the save folder (and the copy to IndexedDB after each
// commit) belongs to the page's thread, so every batch is committed at once on
// the calling thread; no thread is started.

StoreWriter::StoreWriter(CommitFn commit, std::function<void()> onFailure)
    : commit_(std::move(commit)), onFailure_(std::move(onFailure)) {}

StoreWriter::~StoreWriter() {
    stop_ = true;
}

bool StoreWriter::Submit(Changes batch) {
    if (failed_) return false;
    ++submitted_;
    return CommitNow(batch, 1);
}

bool StoreWriter::Flush() {
    return !failed_;
}

bool StoreWriter::Failed() const {
    return failed_;
}

std::string StoreWriter::Error() const {
    return error_;
}

void StoreWriter::SetObserver(Observer observer) {
    observer_ = std::move(observer);
}

void StoreWriter::Run() {}

bool StoreWriter::CommitNow(const Changes& changes, size_t batches) {
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    const bool ok = commit_(changes, error);
    const auto took = std::chrono::steady_clock::now() - start;
    if (ok) {
        committed_ += batches;
        if (observer_) observer_(took, batches);
        return true;
    }
    failed_ = true;
    error_ = std::move(error);
    if (onFailure_) onFailure_();
    return false;
}

}  // namespace Engine
