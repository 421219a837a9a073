#pragma once
// KeyValueStore: integers and texts under text keys.
// Back ends: SqliteStore (default, a file on disk) and MemoryStore (tests).
// A value of the other type reads as absent, so the caller's default applies.
//
// The cache is what is read: every value is held in memory, so reads never
// reach the back end, and a write is read back at once. Each write (or each
// Transaction(): the writes made inside it, committed together when the
// outermost one returns) is handed to the back end as one batch, all of it or
// none. SqliteStore commits the batches in order on a thread of its own, so a
// write never waits on the disk; Flush() waits until everything written is in
// the file (the store does so itself when it closes).
//
// A write the back end cannot commit (disk full, I/O error, a file that went
// read-only or bad) puts the cache back to what the file holds (that write or
// batch, and any made after it, are undone), logs one "STORE:" line, calls
// the failure handler once (on the main thread: at the next write, Flush,
// frame update or close, whichever comes first) and makes the store refuse
// every later write: the game stops changing what it cannot keep. The main
// thread is the one that made the store; a failure met on another (a scene
// built on a worker while the window opens) is reported the same way.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace Engine {

class KeyValueStore {
public:
    using Value = std::variant<int32_t, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };
    // One write for the back end: a value, or nullopt to delete the key.
    struct Change {
        std::string key;
        std::optional<Value> value;
    };

    virtual ~KeyValueStore();

    bool Has(std::string_view key) const;
    // nullopt when absent or stored as the other type.
    std::optional<int32_t> GetInt(std::string_view key) const;
    std::optional<std::string> GetText(std::string_view key) const;
    // As GetText without a copy; nullptr when absent or not a text. Valid until the next write.
    const std::string* FindText(std::string_view key) const;
    void SetInt(std::string_view key, int32_t value);
    void SetText(std::string_view key, std::string_view value);
    void Delete(std::string_view key);
    // Every readable entry, sorted by key (for state dumps).
    std::vector<Entry> All() const;

    // Runs `body`; the writes it makes are committed as one when the outermost
    // Transaction returns (nested ones join it).
    template <typename Body>
    void Transaction(Body&& body) {
        struct Scope {
            KeyValueStore& store;
            ~Scope() { store.EndTransaction(); }
        } scope{*this};
        BeginTransaction();
        body();
    }

    // Waits until every write made so far is in the file: the one place the
    // main thread waits on the disk. False (after the failure report) when a
    // write could not be committed.
    bool Flush();

    // Whether a write failed; from then on writes are refused.
    bool Failed() const { return failed_; }
    const std::string& FailureMessage() const { return failureMessage_; }
    // Called once per store, with the logged line, when its first write fails.
    static void SetFailureHandler(std::function<void(const std::string& line)> handler);

    // The store the game uses (set by the app or a test fixture).
    static KeyValueStore& Current();
    static bool HasCurrent();
    static void SetCurrent(KeyValueStore* store);

protected:
    using Slot = std::optional<Value>;
    using Values = std::map<std::string, Slot, std::less<>>;

    // Back ends fill the cache once they are open. An entry without a value is
    // present but of a type the game cannot read (Has is true, Get* nullopt).
    void Load(std::vector<std::pair<std::string, std::optional<Value>>> entries);
    // Takes `changes` to be committed in one transaction, all or none, after
    // every batch before it; false with `error` set when it cannot (now, or a
    // batch before it failed).
    virtual bool Commit(const std::vector<Change>& changes, std::string& error) = 0;
    // Waits until every batch taken is committed; false with `error` set when one failed.
    virtual bool WaitCommitted(std::string& /*error*/) { return true; }
    // What the file holds, for a back end that commits later: the cache goes
    // back to it when a commit fails. Read only once a commit has failed.
    virtual const Values* FileValues() const { return nullptr; }
    // Main thread: a batch taken earlier could not be committed.
    void Fail(const std::string& error);

private:
    void BeginTransaction() { ++depth_; }
    void EndTransaction();
    void Write(std::string_view key, std::optional<Value> value);
    void Apply(const std::string& key, const std::optional<Slot>& slot);
    // Calls the failure handler if a failure is still unreported and this is the main thread.
    void ReportFailure();

    Values values_;
    int depth_ = 0;
    std::vector<Change> pending_;
    // What each key held before the pending batch (nullopt: absent), to undo it.
    std::vector<std::pair<std::string, std::optional<Slot>>> undo_;
    bool failed_ = false;
    std::string failureMessage_;
    std::thread::id mainThread_ = std::this_thread::get_id();
    // Shared with the report queued for the main thread, which may outlive the store.
    std::shared_ptr<std::atomic<bool>> reportDue_ = std::make_shared<std::atomic<bool>>(false);
};

class MemoryStore final : public KeyValueStore {
protected:
    bool Commit(const std::vector<Change>&, std::string&) override { return true; }
};

}  // namespace Engine
