#include "Engine/Storage/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

#include "Engine/Clock/Clock.h"
#include "Engine/Core/MainThreadExecutor.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/FileSync.h"

namespace Engine {

namespace {

namespace fs = std::filesystem;

// Another program holding the write lock makes a write wait this long, and
// the write is tried this many times before it counts as failed.
constexpr int kBusyTimeoutMs = 2000;
constexpr int kWriteAttempts = 5;
// Keys are cut to this length in log lines.
constexpr size_t kLogKeyLength = 64;

// Resets a statement and drops its bindings when the call ends, however it ends.
struct StatementUse {
    sqlite3_stmt* statement;
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // NOTE: an empty view may have a null data pointer, which SQLite would bind as NULL.
    const char* data = text.empty() ? "" : text.data();
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

std::string LogKey(std::string_view key) {
    return std::string(key.substr(0, kLogKeyLength)) + (key.size() > kLogKeyLength ? "..." : "");
}

// Whether an error means the file's contents are unusable (rather than the disk,
// the folder or another process being in the way).
bool IsDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_ERROR:  // schema mismatch: no such column, bad conflict target, ...
        case SQLITE_FORMAT:
        case SQLITE_MISMATCH:
        case SQLITE_SCHEMA:
        case SQLITE_RANGE:
            return true;
        default:
            return false;
    }
}

// Runs `sql` to the end; the first column of every row goes to `rows`.
int Run(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        if (rows) rows->push_back(ColumnText(statement, 0));
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Whether table kv is exactly (key TEXT PRIMARY KEY, value with no declared type).
bool HasStoreLayout(sqlite3* db) {
    sqlite3_stmt* info = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('kv')", -1, &info, nullptr) !=
        SQLITE_OK)
        return false;
    int columns = 0;
    bool keyOk = false, valueOk = false;
    int rc;
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
        ++columns;
        const std::string name = ColumnText(info, 0);
        const std::string type = ColumnText(info, 1);
        const int pk = sqlite3_column_int(info, 2);
        if (name == "key" && sqlite3_stricmp(type.c_str(), "TEXT") == 0 && pk == 1) keyOk = true;
        if (name == "value" && type.empty() && pk == 0) valueOk = true;
    }
    sqlite3_finalize(info);
    return rc == SQLITE_DONE && columns == 2 && keyOk && valueOk;
}

std::string UtcStamp() {
    using namespace std::chrono;
    const auto now = floor<seconds>(Clock::UtcNow());
    const auto day = floor<days>(now);
    const year_month_day ymd{day};
    const hh_mm_ss hms{now - day};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return buffer;
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    return fs::path(path.string() + suffix);
}

constexpr const char* kSideSuffixes[] = {"-wal", "-shm"};

// Makes a rename or a new file in `folder` last through a power cut.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool WriteWhole(const fs::path& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// prefs.sqlite3.moving names where the damaged save goes; it is written
// (whole, through a rename) before the first file moves and removed after
// the last, so a start that finds it finishes the move.
fs::path IntentPath(const fs::path& path) {
    return WithSuffix(path, ".moving");
}

// A free name prefs.sqlite3.corrupt-<UTC time>[-n] for the save and its side files.
std::string AsideName(const fs::path& path) {
    const std::string stamp = UtcStamp();
    std::string name = path.filename().string() + ".corrupt-" + stamp;
    auto taken = [&](const std::string& n) {
        const fs::path target = path.parent_path() / n;
        return Exists(target) || Exists(WithSuffix(target, "-wal")) || Exists(WithSuffix(target, "-shm"));
    };
    for (int n = 2; taken(name) && n < 1000; ++n)
        name = path.filename().string() + ".corrupt-" + stamp + "-" + std::to_string(n);
    return name;
}

bool WriteIntent(const fs::path& path, const std::string& name) {
    const fs::path intent = IntentPath(path);
    const fs::path temporary = WithSuffix(intent, ".tmp");
    std::error_code ec;
    if (!WriteWhole(temporary, name + "\n")) return false;
    fs::rename(temporary, intent, ec);
    SyncFolder(path.parent_path());
    return !ec;
}

// Finishes a move that the intent file names. `moved` gets the target's name.
bool FinishMove(const fs::path& path, std::string* moved, std::string* message) {
    const fs::path intent = IntentPath(path);
    std::ifstream in(intent, std::ios::binary);
    std::string name;
    std::getline(in, name);
    in.close();
    const std::string prefix = path.filename().string() + ".corrupt-";
    // Anything else in the intent file is not ours to follow: start a new name.
    if (name.rfind(prefix, 0) != 0 || name.find('/') != std::string::npos || name.size() > 200)
        name = AsideName(path);
    const fs::path target = path.parent_path() / name;
    std::error_code ec;
    for (const char* suffix : {"", kSideSuffixes[0], kSideSuffixes[1]}) {
        const fs::path from = WithSuffix(path, suffix);
        if (!Exists(from)) continue;
        fs::rename(from, WithSuffix(target, suffix), ec);
        if (ec) {
            *message = "cannot move " + from.string() + " aside: " + ec.message();
            return false;
        }
    }
    SyncFolder(path.parent_path());
    fs::remove(intent, ec);
    SyncFolder(path.parent_path());
    *moved = name;
    return true;
}

// Moves the damaged file and its WAL side files to <file>.corrupt-<UTC time>, all or none.
bool MoveAside(const fs::path& path, std::string* moved, std::string* message) {
    if (!WriteIntent(path, AsideName(path))) {
        *message = "cannot move " + path.string() + " aside: cannot write " + IntentPath(path).string();
        return false;
    }
    return FinishMove(path, moved, message);
}

// Builds an empty store beside the save and renames it into place, so the save
// is never a half-made file (a kill during the first start leaves no file).
bool CreateFresh(const fs::path& path, std::string* message) {
    const fs::path temporary = WithSuffix(path, ".new");
    std::error_code ec;
    for (const char* suffix : {"", "-journal"}) fs::remove(WithSuffix(temporary, suffix), ec);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = Run(db, "PRAGMA journal_mode=DELETE");
    if (rc == SQLITE_OK) rc = Run(db, "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK) rc = Run(db, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value)");
    if (rc != SQLITE_OK) *message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    if (rc == SQLITE_OK) {
        fs::rename(temporary, path, ec);
        if (ec) *message = ec.message();
        SyncFolder(path.parent_path());
    }
    if (rc != SQLITE_OK || ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

bool IsBusy(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}
}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& folder, std::string* error,
                                               OpenError* kind) {
    auto fail = [&](OpenError why, const std::string& line) {
        if (error) *error = line;
        if (kind) *kind = why;
        return std::unique_ptr<SqliteStore>();
    };
    if (kind) *kind = OpenError::None;
    const std::string folderPrefix = "STORE: cannot use data folder " + folder.string() + ": ";
    if (folder.empty()) return fail(OpenError::Folder, "STORE: cannot use data folder: no folder given");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return fail(OpenError::Folder, folderPrefix + ec.message());
    if (!fs::is_directory(folder, ec)) return fail(OpenError::Folder, folderPrefix + std::strerror(ENOTDIR));
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return fail(OpenError::Folder, folderPrefix + std::strerror(errno));

    std::unique_ptr<SqliteStore> store(new SqliteStore());
    store->path_ = folder / kFileName;
    const fs::path lockPath = folder / kLockFileName;
    store->lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (store->lockFd_ < 0)
        return fail(OpenError::Folder,
                    folderPrefix + "cannot open " + lockPath.string() + ": " + std::strerror(errno));
    if (::flock(store->lockFd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return fail(OpenError::InUse,
                        "STORE: another copy of the game is using the data folder " + folder.string());
        return fail(OpenError::Folder,
                    folderPrefix + "cannot lock " + lockPath.string() + ": " + std::strerror(errno));
    }

    const fs::path& path = store->path_;
    std::string message, moved;
    if (Exists(IntentPath(path))) {
        if (!FinishMove(path, &moved, &message)) return fail(OpenError::Other, "STORE: " + message);
        Log::Error("STORE: moved the damaged save " + path.string() + " aside to " + moved +
                   " and started a fresh store");
    }
    if (!Exists(path)) {
        // Side files with no save belong to nothing; replayed into a fresh store they would corrupt it.
        if (Exists(WithSuffix(path, "-wal")) || Exists(WithSuffix(path, "-shm"))) {
            if (!MoveAside(path, &moved, &message)) return fail(OpenError::Other, "STORE: " + message);
            Log::Error("STORE: side files of a missing save were moved to " + moved);
        }
        if (!CreateFresh(path, &message))
            return fail(OpenError::Unwritable, "STORE: cannot create " + path.string() + ": " + message);
    }
    bool damaged = false;
    if (store->Connect(&message, &damaged)) {
        store->StartWriter();
        return store;
    }
    if (!damaged)
        return fail(OpenError::Unwritable, "STORE: cannot write the save " + path.string() + ": " + message);

    if (!MoveAside(path, &moved, &message)) return fail(OpenError::Other, "STORE: " + message);
    Log::Error("STORE: " + path.string() + " is not a valid store (" + message + "); moved it to " + moved +
               " and started a fresh store");
    if (!CreateFresh(path, &message))
        return fail(OpenError::Unwritable, "STORE: cannot create " + path.string() + ": " + message);
    if (store->Connect(&message, &damaged)) {
        store->StartWriter();
        return store;
    }
    return fail(OpenError::Unwritable, "STORE: cannot write the save " + path.string() + ": " + message);
}

bool SqliteStore::Connect(std::string* message, bool* damaged) {
    Close();
    *damaged = false;
    auto failed = [&](int code, const std::string& why) {
        *message = why.empty() ? std::string(sqlite3_errstr(code)) : why;
        *damaged = IsDamage(code);
        // Leave a damaged file and its WAL as they are for whoever looks at them later.
        if (*damaged && db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Close();
        return false;
    };
    {
        // A save is never empty (see CreateFresh), and SQLite would take an empty or
        // foreign file as a new database and write into it.
        std::ifstream in(path_, std::ios::binary);
        char header[16] = {};
        in.read(header, sizeof header);
        if (in.gcount() == 0) return failed(SQLITE_NOTADB, "the file is empty");
        if (in.gcount() != sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0)
            return failed(SQLITE_NOTADB, "not a SQLite file");
    }
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) return failed(rc, db_ ? sqlite3_errmsg(db_) : "");
    if (sqlite3_db_readonly(db_, "main") == 1) return failed(SQLITE_READONLY, "the file is read-only");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // NOTE: triggers and views are refused below; this keeps any from running meanwhile.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);

    // Reading the schema is the first thing that fails on a file that is not a database.
    std::vector<std::string> rows;
    if ((rc = Run(db_, "SELECT type || ' ' || name FROM sqlite_master ORDER BY name", &rows)) != SQLITE_OK)
        return failed(rc, sqlite3_errmsg(db_));
    // Checked before anything is written, so a file that is moved aside is left as it was found.
    // The save is small, so the full check (which also compares every index with its table) is cheap.
    std::vector<std::string> check;
    if ((rc = Run(db_, "PRAGMA integrity_check", &check)) != SQLITE_OK)
        return failed(rc, sqlite3_errmsg(db_));
    if (check.empty() || check[0] != "ok")
        return failed(SQLITE_CORRUPT,
                      "integrity check failed: " + (check.empty() ? std::string() : check[0]));
    const std::vector<std::string> expected = {"table kv", "index sqlite_autoindex_kv_1"};
    if (!(rows.size() == 2 && ((rows[0] == expected[1] && rows[1] == expected[0]) ||
                               (rows[0] == expected[0] && rows[1] == expected[1])))) {
        std::string found;
        for (const auto& row : rows) found += (found.empty() ? "" : ", ") + row.substr(0, 64);
        if (rows.size() > 8) found = std::to_string(rows.size()) + " objects";
        return failed(SQLITE_ERROR,
                      "unexpected layout: " + (found.empty() ? std::string("no table") : found));
    }
    if (!HasStoreLayout(db_)) return failed(SQLITE_ERROR, "table kv has an unexpected layout");

    rows.clear();
    if ((rc = Run(db_, "PRAGMA journal_mode=WAL", &rows)) != SQLITE_OK)
        return failed(rc, sqlite3_errmsg(db_));
    if (rows.empty() || rows[0] != "wal")
        Log::Error("STORE: " + path_.string() + " cannot use a WAL journal here; using " +
                   (rows.empty() ? std::string("the default") : rows[0]));
    // NOTE: FULL syncs the WAL at every commit, so a write that returned survives
    // a power cut too, not only a crash or a kill; the game writes a few keys per
    // tap at most, so the cost is not felt.
    if ((rc = Run(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK) return failed(rc, sqlite3_errmsg(db_));

    struct {
        sqlite3_stmt** statement;
        const char* sql;
    } const statements[] = {
        {&set_,
         "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&delete_, "DELETE FROM kv WHERE key = ?1"},
    };
    for (const auto& entry : statements) {
        rc = sqlite3_prepare_v3(db_, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, entry.statement, nullptr);
        if (rc != SQLITE_OK) return failed(rc, sqlite3_errmsg(db_));
    }
    if (!LoadAll(message)) {
        *damaged = true;
        Close();
        return false;
    }
    if (!Probe(message)) {
        Close();
        return false;
    }
    return true;
}

bool SqliteStore::LoadAll(std::string* message) {
    std::vector<std::pair<std::string, std::optional<Value>>> entries;
    sqlite3_stmt* all = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM kv ORDER BY key", -1, &all, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(all)) == SQLITE_ROW) {
        std::optional<Value> value;
        const int type = sqlite3_column_type(all, 1);
        if (type == SQLITE_TEXT) {
            value = ColumnText(all, 1);
        } else if (type == SQLITE_INTEGER) {
            const sqlite3_int64 number = sqlite3_column_int64(all, 1);
            if (number >= std::numeric_limits<int32_t>::min() &&
                number <= std::numeric_limits<int32_t>::max())
                value = static_cast<int32_t>(number);
        }
        entries.emplace_back(ColumnText(all, 0), std::move(value));
        rc = SQLITE_OK;
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) {
        *message = std::string("cannot read the store: ") + sqlite3_errmsg(db_);
        return false;
    }
    written_.clear();
    for (const auto& [key, value] : entries) written_.insert_or_assign(key, value);
    Load(std::move(entries));
    return true;
}

// A real write at open (the header's user version, set to what it holds), so
// read-only side files, a full disk or a failing device show now, not at the
// player's first purchase.
bool SqliteStore::Probe(std::string* message) {
    std::vector<std::string> rows;
    int rc = Run(db_, "PRAGMA user_version", &rows);
    const std::string version = rows.empty() ? "0" : rows[0];
    for (int attempt = 0; rc == SQLITE_OK && attempt < kWriteAttempts; ++attempt) {
        rc = Run(db_, ("PRAGMA user_version = " + std::to_string(std::atoi(version.c_str()))).c_str());
        if (!IsBusy(rc)) break;
    }
    if (rc == SQLITE_OK) return true;
    *message = sqlite3_errmsg(db_);
    return false;
}

void SqliteStore::Close() {
    for (sqlite3_stmt** statement : {&set_, &delete_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqliteStore::~SqliteStore() {
    if (writer_) {
        // Everything written goes to the file before the store (and the folder's lock) goes.
        const bool ok = writer_->Flush();
        const std::string error = writer_->Error();
        writer_.reset();
        if (!ok) Fail(error);
    }
    self_.reset();
    Close();
    if (lockFd_ >= 0) ::close(lockFd_);  // also releases the folder's lock
}

void SqliteStore::StartWriter() {
    self_ = std::make_shared<SqliteStore*>(this);
    std::weak_ptr<SqliteStore*> self = self_;
    writer_ = std::make_unique<StoreWriter>(
        [this](const std::vector<Change>& changes, std::string& error) { return CommitNow(changes, error); },
        [self] {
            // Writer's thread: the report is made on the main thread, if the store is still there.
            MainThreadExecutor::Enqueue([self] {
                if (auto store = self.lock()) (*store)->WriterFailed();
            });
        });
}

void SqliteStore::WriterFailed() {
    if (writer_ && writer_->Failed()) Fail(writer_->Error());
}

void SqliteStore::SetCommitObserver(StoreWriter::Observer observer) {
    if (writer_) writer_->SetObserver(std::move(observer));
}

bool SqliteStore::Commit(const std::vector<Change>& changes, std::string& error) {
    if (!writer_) {
        error = "the save is not open";
        return false;
    }
    // A batch after one that failed is refused: the file holds none of what follows.
    if (writer_->Submit(changes)) return true;
    error = writer_->Error();
    return false;
}

bool SqliteStore::WaitCommitted(std::string& error) {
    if (!writer_ || writer_->Flush()) return true;
    error = writer_->Error();
    return false;
}

bool SqliteStore::CommitNow(const std::vector<Change>& changes, std::string& error) {
    int rc = SQLITE_OK;
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
        rc = Run(db_, "BEGIN IMMEDIATE");
        for (size_t i = 0; rc == SQLITE_OK && i < changes.size(); ++i) {
            const Change& change = changes[i];
            sqlite3_stmt* statement = change.value ? set_ : delete_;
            StatementUse use{statement};
            rc = BindText(statement, 1, change.key) ? SQLITE_OK : SQLITE_TOOBIG;
            if (rc == SQLITE_OK && change.value) {
                if (const auto* number = std::get_if<int32_t>(&*change.value))
                    rc = sqlite3_bind_int64(statement, 2, *number);
                else
                    rc = BindText(statement, 2, std::get<std::string>(*change.value)) ? SQLITE_OK
                                                                                      : SQLITE_TOOBIG;
            }
            if (rc == SQLITE_OK) rc = sqlite3_step(statement);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        if (rc == SQLITE_OK) rc = Run(db_, "COMMIT");
        if (rc == SQLITE_OK) {
            for (const Change& change : changes) {
                if (change.value)
                    written_.insert_or_assign(change.key, *change.value);
                else
                    written_.erase(change.key);
            }
            FileSync::Committed();
            return true;
        }
        if (!sqlite3_get_autocommit(db_)) Run(db_, "ROLLBACK");
        if (!IsBusy(rc)) break;
    }
    error = "cannot save " + LogKey(changes.empty() ? std::string() : changes[0].key) + " to " +
            path_.string() + ": " + sqlite3_errstr(rc);
    if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB) {
        // The save is moved aside at the next start; it cannot be moved while open.
        if (WriteIntent(path_, AsideName(path_))) error += " (it will be moved aside at the next start)";
    }
    return false;
}

std::optional<std::filesystem::path> DefaultDataDir(std::string_view folderName) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / folderName;
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / folderName;
    return std::nullopt;
}

}  // namespace Engine
