#pragma once
// SqliteStore: the default store, one SQLite file (prefs.sqlite3) in the data
// folder. WAL journal, synchronous FULL; keys are always bound as parameters.
// All values are read once at open (the cache of KeyValueStore), so play runs
// no SQL reads.
//
// Writes: after Open the connection belongs to a StoreWriter thread. Each
// write (or batch) is queued and committed in order, several queued batches
// in one transaction, so a slow disk never holds up a frame; the file only
// ever holds the batches up to some point, each one whole. Flush() (and
// closing the store) waits until all are in. A commit that fails is reported
// on the main thread (KeyValueStore's failure handling) at the next write,
// Flush, frame update (MainThreadExecutor) or close.
//
// One game per data folder: Open takes an advisory lock (flock on
// duckhouse.lock) held until the store is destroyed or the process dies.
//
// At open the file is checked before anything is written to it: a SQLite
// header, `PRAGMA integrity_check`, and exactly the game's layout (the one
// table kv(key TEXT PRIMARY KEY, value), its key index, nothing else: no other
// tables, triggers or views). Anything else is moved aside with its WAL and
// shared-memory files as prefs.sqlite3.corrupt-<UTC time>[-wal|-shm] and a
// fresh store is used; the move is all files or none, even after a kill
// halfway (an intent file, prefs.sqlite3.moving, names the target and a
// start that finds it finishes the move). A write answered with "malformed"
// at run time leaves that intent file, so the next start moves the file aside.
// Then a probe write proves the save can be written; a save that cannot be
// written fails Open (nothing is moved or lost).
//
// A write that meets a busy database (another program holding its lock) is
// retried for some ten seconds before it counts as failed.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Storage/KeyValueStore.h"
#include "Engine/Storage/StoreWriter.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class SqliteStore final : public KeyValueStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";
    static constexpr const char* kLockFileName = "duckhouse.lock";

    enum class OpenError {
        None,
        Folder,      // the folder cannot be made or used
        InUse,       // another process holds the folder's lock
        Unwritable,  // the save opens but a write fails (read-only files, disk full, I/O error)
        Other,
    };

    // Creates the folder if needed. On failure returns nullptr and sets
    // `error` to one line naming the folder or file and the reason.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& folder, std::string* error,
                                             OpenError* kind = nullptr);
    ~SqliteStore() override;

    const std::filesystem::path& FilePath() const { return path_; }
    // For benchmarks: called on the writer's thread after each commit.
    void SetCommitObserver(StoreWriter::Observer observer);

protected:
    bool Commit(const std::vector<Change>& changes, std::string& error) override;
    bool WaitCommitted(std::string& error) override;
    const Values* FileValues() const override { return &written_; }

private:
    SqliteStore() = default;
    // The writer's thread: one transaction for `changes`, retried while the database is busy.
    bool CommitNow(const std::vector<Change>& changes, std::string& error);
    void StartWriter();
    void WriterFailed();  // main thread
    // Opens path_ and checks it; on failure `damaged` tells whether the file
    // itself is unusable (as opposed to the disk or the folder).
    bool Connect(std::string* message, bool* damaged);
    bool LoadAll(std::string* message);
    bool Probe(std::string* message);
    void Close();
    std::filesystem::path path_;
    int lockFd_ = -1;
    sqlite3* db_ = nullptr;
    // Prepared once, reused.
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    // What the file holds: kept by the writer after each commit, read by the
    // main thread only once a commit has failed.
    Values written_;
    // Lets a failure report queued for the main thread find the store while it lives.
    std::shared_ptr<SqliteStore*> self_;
    std::unique_ptr<StoreWriter> writer_;  // owns db_ and the statements while it runs
};

// $XDG_DATA_HOME/duckhouse, else ~/.local/share/duckhouse; nullopt when
// neither variable gives a place.
std::optional<std::filesystem::path> DefaultDataDir(std::string_view folderName);

}  // namespace Engine
