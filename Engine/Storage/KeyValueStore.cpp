/*
 * Serves reads from an in-memory map and passes writes to the back end through the virtual Commit.
 * A lone write is committed first and then applied to the map; a write inside a transaction is
 * applied at once, with its old value kept for undo, and committed when the outermost scope ends.
 * A failed commit goes through Fail, which latches failed_ and hands one report to the main
 * thread.
 */
#include "Engine/Storage/KeyValueStore.h"

#include <atomic>

#include "Engine/Core/MainThreadExecutor.h"
#include "Engine/Log/Log.h"

namespace Engine {

namespace {
std::atomic<KeyValueStore*>& CurrentStore() {
    static std::atomic<KeyValueStore*> store{nullptr};
    return store;
}

std::function<void(const std::string&)>& FailureHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}
}  // namespace

// Also true for a key whose slot is empty, which the getters treat as absent and All leaves out.
bool KeyValueStore::Has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::optional<int32_t> KeyValueStore::GetInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->second) return std::nullopt;
    if (const auto* value = std::get_if<int32_t>(&*it->second)) return *value;
    return std::nullopt;
}

const std::string* KeyValueStore::FindText(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->second) return nullptr;
    return std::get_if<std::string>(&*it->second);
}

std::optional<std::string> KeyValueStore::GetText(std::string_view key) const {
    if (const std::string* text = FindText(key)) return *text;
    return std::nullopt;
}

std::vector<KeyValueStore::Entry> KeyValueStore::All() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, slot] : values_)
        if (slot) entries.push_back({key, *slot});
    return entries;
}

void KeyValueStore::SetInt(std::string_view key, int32_t value) {
    Write(key, Value{value});
}

void KeyValueStore::SetText(std::string_view key, std::string_view value) {
    Write(key, Value{std::string(value)});
}

void KeyValueStore::Delete(std::string_view key) {
    Write(key, std::nullopt);
}

// The two optional levels differ: an outer nullopt erases the key, while an engaged but empty Slot
// keeps it present and unreadable.
void KeyValueStore::Apply(const std::string& key, const std::optional<Slot>& slot) {
    if (slot)
        values_.insert_or_assign(key, *slot);
    else
        values_.erase(key);
}

// Last chance to report from the main thread; clearing the flag also makes the queued report do
// nothing.
KeyValueStore::~KeyValueStore() {
    ReportFailure();
}

void KeyValueStore::Write(std::string_view key, std::optional<Value> value) {
    ReportFailure();
    if (failed_) return;  // already reported; nothing more is changed
    Change change{std::string(key), std::move(value)};
    std::optional<Slot> after;
    if (change.value) after = Slot{*change.value};
    // Applied before the commit so that later reads in the same transaction see the new value.
    if (depth_ > 0) {
        auto it = values_.find(key);
        undo_.emplace_back(change.key,
                           it == values_.end() ? std::optional<Slot>() : std::optional<Slot>(it->second));
        Apply(change.key, after);
        pending_.push_back(std::move(change));
        return;
    }
    std::string error;
    std::vector<Change> one;
    one.push_back(change);
    // The map is still untouched here, so a refused write leaves nothing to undo.
    if (!Commit(one, error)) {
        Fail(error);
        return;
    }
    Apply(change.key, after);
}

// Nested scopes only lower the depth; the batch goes out when it reaches zero.
void KeyValueStore::EndTransaction() {
    if (--depth_ > 0 || pending_.empty()) return;
    std::string error;
    const bool ok = !failed_ && Commit(pending_, error);
    // Newest first matters when a key is written twice: with a at 1, then set to 2 and 3, undo_
    // holds 1 and 2, and replaying it backwards ends at 1. This must come before Fail, which may
    // replace the whole map.
    if (!ok) {
        // Back to what was there before the batch, newest change undone first.
        for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) Apply(it->first, it->second);
    }
    pending_.clear();
    undo_.clear();
    if (!ok) Fail(error);
}

bool KeyValueStore::Flush() {
    ReportFailure();
    std::string error;
    if (!failed_ && !WaitCommitted(error)) Fail(error);
    return !failed_;
}

// Only the first failure has any effect; later calls return before touching the map or the
// message.
void KeyValueStore::Fail(const std::string& error) {
    if (failed_) return;
    failed_ = true;
    // Batches taken before the failing one may not be in the file either.
    if (const Values* file = FileValues()) values_ = *file;
    failureMessage_ = "STORE: " + error + "; nothing more can be saved, so the game stops";
    Log::Error(failureMessage_);
    // Raised before either path below, since both claim the report by exchanging this flag back to
    // false, so the handler runs at most once. The queued task captures the flag and the line by
    // value, never the store itself.
    reportDue_->store(true);
    if (std::this_thread::get_id() == mainThread_) {
        ReportFailure();
        return;
    }
    // NOTE: the handler stops the game, which only the main thread may do: at its next
    // frame, or its next write, Flush or close if one comes first.
    MainThreadExecutor::Enqueue([due = reportDue_, line = failureMessage_] {
        if (!due->exchange(false)) return;
        if (auto& handler = FailureHandler()) handler(line);
    });
}

// The thread test comes first so that another thread cannot use up the flag without reporting.
void KeyValueStore::ReportFailure() {
    if (std::this_thread::get_id() != mainThread_ || !reportDue_->exchange(false)) return;
    if (auto& handler = FailureHandler()) handler(failureMessage_);
}

// Fills the map without calling Commit; if a key appears twice, the later entry wins.
void KeyValueStore::Load(std::vector<std::pair<std::string, std::optional<Value>>> entries) {
    values_.clear();
    for (auto& [key, value] : entries) values_.insert_or_assign(std::move(key), std::move(value));
}

void KeyValueStore::SetFailureHandler(std::function<void(const std::string& line)> handler) {
    FailureHandler() = std::move(handler);
}

KeyValueStore& KeyValueStore::Current() {
    if (KeyValueStore* store = CurrentStore().load()) return *store;
    // NOTE: reached only when nothing set a store; the game keeps running on
    // a store that lives for this run alone.
    static MemoryStore fallback;
    // The exchange lets just one caller log the line, even if several threads arrive together.
    static std::atomic<bool> warned{false};
    if (!warned.exchange(true)) Log::Error("STORE: no store set; using a memory store for this run");
    return fallback;
}

bool KeyValueStore::HasCurrent() {
    return CurrentStore().load() != nullptr;
}

void KeyValueStore::SetCurrent(KeyValueStore* store) {
    CurrentStore().store(store);
}

}  // namespace Engine
