#include "Engine/Storage/SqliteStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

#include "Engine/Clock/Clock.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/FileSync.h"

namespace Engine {

namespace {

namespace fs = std::filesystem;

// A second copy of the game holding the write lock makes writes wait this long.
constexpr int kBusyTimeoutMs = 1000;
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

// Moves the damaged file and its WAL side files to <file>.corrupt-<UTC time>.
bool MoveAside(const fs::path& path, fs::path* moved, std::string* message) {
    const std::string stamp = UtcStamp();
    fs::path target = WithSuffix(path, ".corrupt-" + stamp);
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)) && n < 1000; ++n)
        target = WithSuffix(path, ".corrupt-" + stamp + "-" + std::to_string(n));
    fs::rename(path, target, ec);
    if (ec) {
        *message = "cannot move " + path.string() + " aside: " + ec.message();
        return false;
    }
    for (const char* side : {"-wal", "-shm"}) {
        const fs::path from = WithSuffix(path, side);
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, WithSuffix(target, side), ec);
        // A side file left behind would be replayed into the fresh store.
        if (ec) fs::remove(from, ec);
        if (ec) {
            *message = "cannot move " + from.string() + " aside: " + ec.message();
            return false;
        }
    }
    *moved = target;
    return true;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& folder, std::string* error) {
    auto fail = [&](const std::string& line) {
        if (error) *error = line;
        return std::unique_ptr<SqliteStore>();
    };
    const std::string folderPrefix = "STORE: cannot use data folder " + folder.string() + ": ";
    if (folder.empty()) return fail("STORE: cannot use data folder: no folder given");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return fail(folderPrefix + ec.message());
    if (!fs::is_directory(folder, ec)) return fail(folderPrefix + std::strerror(ENOTDIR));
    if (access(folder.c_str(), W_OK | X_OK) != 0) return fail(folderPrefix + std::strerror(errno));

    std::unique_ptr<SqliteStore> store(new SqliteStore());
    store->path_ = folder / kFileName;
    std::string message;
    bool damaged = false;
    if (store->Connect(&message, &damaged)) return store;
    if (!damaged) return fail("STORE: cannot open " + store->path_.string() + ": " + message);

    fs::path moved;
    std::string moveMessage;
    if (!MoveAside(store->path_, &moved, &moveMessage)) return fail("STORE: " + moveMessage);
    Log::Error("STORE: " + store->path_.string() + " is not a valid store (" + message + "); moved it to " +
               moved.filename().string() + " and started a fresh store");
    if (store->Connect(&message, &damaged)) return store;
    return fail("STORE: cannot open " + store->path_.string() + ": " + message);
}

bool SqliteStore::Connect(std::string* message, bool* damaged) {
    Close();
    *damaged = false;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto failed = [&](int code, const std::string& why) {
        *message = why.empty() ? std::string(sqlite3_errstr(code)) : why;
        *damaged = IsDamage(code);
        // Leave a damaged file and its WAL as they are for whoever looks at them later.
        if (*damaged && db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Close();
        return false;
    };
    if (rc != SQLITE_OK) return failed(rc, db_ ? sqlite3_errmsg(db_) : "");
    if (sqlite3_db_readonly(db_, "main") == 1) return failed(SQLITE_READONLY, "the file is read-only");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Reading the schema is the first thing that fails on a file that is not a database.
    if ((rc = Run(db_, "SELECT count(*) FROM sqlite_master")) != SQLITE_OK)
        return failed(rc, sqlite3_errmsg(db_));
    // Checked before anything is written, so a file that is moved aside is left as it was found.
    std::vector<std::string> rows;
    if ((rc = Run(db_, "PRAGMA quick_check", &rows)) != SQLITE_OK) return failed(rc, sqlite3_errmsg(db_));
    if (rows.empty() || rows[0] != "ok")
        return failed(SQLITE_CORRUPT, "integrity check failed: " + (rows.empty() ? std::string() : rows[0]));
    rows.clear();
    if ((rc = Run(db_, "SELECT type FROM sqlite_master WHERE name = 'kv'", &rows)) != SQLITE_OK)
        return failed(rc, sqlite3_errmsg(db_));
    if (!rows.empty()) {
        if (rows[0] != "table") return failed(SQLITE_ERROR, "kv is a " + rows[0] + ", not a table");
        if (!HasStoreLayout(db_)) return failed(SQLITE_ERROR, "table kv has an unexpected layout");
    }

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
    // `value` has no declared type, so each value keeps the type it was written with.
    if ((rc = Run(db_, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value)")) != SQLITE_OK)
        return failed(rc, sqlite3_errmsg(db_));

    struct {
        sqlite3_stmt** statement;
        const char* sql;
    } const statements[] = {
        {&get_, "SELECT value FROM kv WHERE key = ?1"},
        {&setInt_,
         "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&setText_,
         "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&delete_, "DELETE FROM kv WHERE key = ?1"},
        {&all_, "SELECT key, value FROM kv ORDER BY key"},
    };
    for (const auto& entry : statements) {
        rc = sqlite3_prepare_v3(db_, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, entry.statement, nullptr);
        if (rc != SQLITE_OK) return failed(rc, sqlite3_errmsg(db_));
    }
    return true;
}

void SqliteStore::Close() {
    for (sqlite3_stmt** statement : {&get_, &setInt_, &setText_, &delete_, &all_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqliteStore::~SqliteStore() {
    Close();
}

bool SqliteStore::Has(std::string_view key) {
    if (!get_) return false;
    StatementUse use{get_};
    if (!BindText(get_, 1, key)) return false;
    const int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Log::Error("STORE: cannot read " + LogKey(key) + ": " + sqlite3_errmsg(db_));
    return false;
}

std::optional<int32_t> SqliteStore::GetInt(std::string_view key) {
    if (!get_) return std::nullopt;
    StatementUse use{get_};
    if (!BindText(get_, 1, key)) return std::nullopt;
    const int rc = sqlite3_step(get_);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) Log::Error("STORE: cannot read " + LogKey(key) + ": " + sqlite3_errmsg(db_));
        return std::nullopt;
    }
    if (sqlite3_column_type(get_, 0) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 value = sqlite3_column_int64(get_, 0);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<std::string> SqliteStore::GetText(std::string_view key) {
    if (!get_) return std::nullopt;
    StatementUse use{get_};
    if (!BindText(get_, 1, key)) return std::nullopt;
    const int rc = sqlite3_step(get_);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) Log::Error("STORE: cannot read " + LogKey(key) + ": " + sqlite3_errmsg(db_));
        return std::nullopt;
    }
    if (sqlite3_column_type(get_, 0) != SQLITE_TEXT) return std::nullopt;
    return ColumnText(get_, 0);
}

void SqliteStore::SetInt(std::string_view key, int32_t value) {
    if (!setInt_) return;
    StatementUse use{setInt_};
    int rc = BindText(setInt_, 1, key) ? sqlite3_bind_int64(setInt_, 2, value) : SQLITE_TOOBIG;
    if (rc == SQLITE_OK) rc = sqlite3_step(setInt_);
    if (rc != SQLITE_DONE) {
        Log::Error("STORE: cannot write " + LogKey(key) + ": " + sqlite3_errmsg(db_));
        return;
    }
    FileSync::Committed();
}

void SqliteStore::SetText(std::string_view key, std::string_view value) {
    if (!setText_) return;
    StatementUse use{setText_};
    int rc = SQLITE_TOOBIG;
    if (BindText(setText_, 1, key) && BindText(setText_, 2, value)) rc = sqlite3_step(setText_);
    if (rc != SQLITE_DONE) {
        Log::Error("STORE: cannot write " + LogKey(key) + ": " + sqlite3_errmsg(db_));
        return;
    }
    FileSync::Committed();
}

void SqliteStore::Delete(std::string_view key) {
    if (!delete_) return;
    StatementUse use{delete_};
    int rc = SQLITE_TOOBIG;
    if (BindText(delete_, 1, key)) rc = sqlite3_step(delete_);
    if (rc != SQLITE_DONE) {
        Log::Error("STORE: cannot delete " + LogKey(key) + ": " + sqlite3_errmsg(db_));
        return;
    }
    FileSync::Committed();
}

std::vector<KeyValueStore::Entry> SqliteStore::All() {
    std::vector<Entry> entries;
    if (!all_) return entries;
    StatementUse use{all_};
    int rc;
    while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
        const int type = sqlite3_column_type(all_, 1);
        if (type == SQLITE_TEXT) {
            entries.push_back({ColumnText(all_, 0), ColumnText(all_, 1)});
        } else if (type == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(all_, 1);
            if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
                entries.push_back({ColumnText(all_, 0), static_cast<int32_t>(value)});
        }
    }
    if (rc != SQLITE_DONE) Log::Error(std::string("STORE: cannot list the store: ") + sqlite3_errmsg(db_));
    return entries;
}

std::optional<std::filesystem::path> DefaultDataDir(std::string_view folderName) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / folderName;
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / folderName;
    return std::nullopt;
}

}  // namespace Engine
