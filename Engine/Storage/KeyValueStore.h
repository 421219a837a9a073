#pragma once
// KeyValueStore: integers and texts under text keys.
// Back ends: SqliteStore (default, a file on disk) and MemoryStore (tests).
// A value of the other type reads as absent, so the caller's default applies.
//
// Write-through cache: every value is held in memory, so reads never reach
// the back end; every write is committed by the back end before it returns
// and only then becomes what is read. Writes made inside Transaction() are
// read back at once and committed together when the outermost one returns:
// all of them or none.
//
// A write the back end cannot commit (disk full, I/O error, a file that went
// read-only or bad) leaves the store as it was before that write (or batch),
// logs one "STORE:" line, calls the failure handler once and makes the store
// refuse every later write: the game stops changing what it cannot keep.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

    virtual ~KeyValueStore() = default;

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
    // Back ends fill the cache once they are open. An entry without a value is
    // present but of a type the game cannot read (Has is true, Get* nullopt).
    void Load(std::vector<std::pair<std::string, std::optional<Value>>> entries);
    // Commits `changes` in one transaction, all or none; false with `error` set.
    virtual bool Commit(const std::vector<Change>& changes, std::string& error) = 0;

private:
    using Slot = std::optional<Value>;
    void BeginTransaction() { ++depth_; }
    void EndTransaction();
    void Write(std::string_view key, std::optional<Value> value);
    void Apply(const std::string& key, const std::optional<Slot>& slot);
    void Fail(const std::string& error);

    std::map<std::string, Slot, std::less<>> values_;
    int depth_ = 0;
    std::vector<Change> pending_;
    // What each key held before the pending batch (nullopt: absent), to undo it.
    std::vector<std::pair<std::string, std::optional<Slot>>> undo_;
    bool failed_ = false;
    std::string failureMessage_;
};

class MemoryStore final : public KeyValueStore {
protected:
    bool Commit(const std::vector<Change>&, std::string&) override { return true; }
};

}  // namespace Engine
