/*
 * Checks the on-disk store against real files in a temporary folder: what it commits, which files
 * it refuses or moves aside, and how it acts when writing fails. Tests open a store, then look at
 * the result from outside it, through a RawDb connection, the raw bytes of the files or the error
 * log. Closing and reopening a store plays the next start of the game, so the inner scopes that
 * end a store's life matter. Write faults come from FaultyVfs, which has to be installed before
 * the store opens and must outlive it. The last tests cover the choice of data folder from the
 * environment.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "Engine/Clock/Clock.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/SqliteStore.h"
#include "tests/Engine/Storage/FaultyVfs.h"
#include "tests/Engine/Storage/TempFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// 2026-12-23T10:00:00Z
constexpr UtcTime kNow{sys_days{2026y / December / 23} + 10h};
// Ends in kNow in compact form. The fixture pins the clock to kNow, which is what makes this name
// predictable.
constexpr const char* kAsideName = "prefs.sqlite3.corrupt-20261223T100000Z";

// A second connection, the way another tool would open the file.
class RawDb {
public:
    // Creates the file on first use if it is missing, which MakeDb and MakeIndexDamage rely on.
    explicit RawDb(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    // SQLite hands out a handle even when opening fails, so it is closed either way.
    ~RawDb() { sqlite3_close(db_); }
    // Runs one or more statements and stops at the first that fails. Only the result code comes
    // back, so a caller that depends on the effect has to check it.
    int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    // Gives the first column of the first row as text, with numbers converted, so a stored 12
    // reads as "12". An SQL error, no row and a NULL all give the empty string, so compare with
    // text that isn't empty.
    std::string Text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // Reached on every path, as an unfinished statement would keep sqlite3_close from closing
        // the connection. Finalizing null does nothing.
        sqlite3_finalize(statement);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Binary, so the bytes can be compared exactly. A missing file reads as empty, so where the
// expected bytes may be empty, a test has to check that the file exists too.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    // Replaces what was there. The temporary stream is destroyed at the end of the statement, so
    // the bytes are written out before the caller goes on.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Looks through the lines logged since SetUp cleared the log, and at errors only. A test that
// opens several stores sees the errors of all of them.
bool LoggedError(const std::string& part) {
    for (const auto& line : Log::Lines())
        if (line.level == Log::Level::Error && line.text.find(part) != std::string::npos) return true;
    return false;
}

class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        // The clock is global, so TearDown puts the system one back for the tests that follow.
        Clock::Set(kNow);
        ASSERT_FALSE(folder_.Path().empty());
    }
    void TearDown() override { Clock::UseSystem(); }

    // Only records a failure and still returns the null pointer, so callers assert on the result
    // before using it.
    std::unique_ptr<SqliteStore> Open() {
        std::string error;
        auto store = SqliteStore::Open(folder_.Path(), &error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    fs::path File() const { return folder_.Path() / SqliteStore::kFileName; }

    Testing::TempFolder folder_;
};

// The first store is closed without a Flush, so closing has to commit what is still pending, the
// delete included.
TEST_F(SqliteStoreTest, ValuesSurviveReopening) {
    {
        auto store = Open();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->FilePath(), File());
        store->SetInt("coin", 70);
        store->SetText("first_launch_time", "12/23/2026 10:00:00");
        store->SetInt("gone", 1);
        store->Delete("gone");
    }
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("coin"), 70);
    EXPECT_EQ(store->GetText("first_launch_time"), "12/23/2026 10:00:00");
    EXPECT_FALSE(store->Has("gone"));
    EXPECT_FALSE(LoggedError("STORE:"));
}

// Reads through a second connection because the store's own reads would show the value whether or
// not it had been committed.
TEST_F(SqliteStoreTest, EveryWriteIsCommittedOnceFlushedInWalMode) {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("coin", 12);
    EXPECT_TRUE(store->Flush());
    // Seen by another connection while the store stays open: nothing is held in a transaction.
    RawDb raw(File());
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.Text("SELECT value FROM kv WHERE key = 'coin'"), "12");
    store->SetText("coin", "text now");
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(raw.Text("SELECT value FROM kv WHERE key = 'coin'"), "text now");
}

TEST_F(SqliteStoreTest, ValuesWrittenByOthersOfAnotherTypeReadAsAbsent) {
    { ASSERT_TRUE(Open()); }
    {
        RawDb raw(File());
        // One row for each kind of value the game can't read as an integer. 4294967296 is 2^32 and
        // would become 0 if cut to 32 bits; -2147483649 is one below the smallest int32. 'max' is
        // the largest that still fits.
        ASSERT_EQ(
            raw.Exec("INSERT INTO kv VALUES('real', 1.5), ('blob', x'0102'), ('null', NULL), "
                     "('big', 4294967296), ('small', -2147483649), ('digits', '12'), ('max', 2147483647)"),
            SQLITE_OK);
    }
    auto store = Open();
    ASSERT_TRUE(store);
    for (const char* key : {"real", "blob", "null", "big", "small", "digits"})
        EXPECT_EQ(store->GetInt(key), std::nullopt) << key;
    for (const char* key : {"real", "blob", "null", "big", "max"})
        EXPECT_EQ(store->GetText(key), std::nullopt) << key;
    EXPECT_EQ(store->GetText("digits"), "12");
    EXPECT_EQ(store->GetInt("max"), 2147483647);
    // Has tells whether the key is there, not whether its value can be read as either type.
    EXPECT_TRUE(store->Has("real"));
    // The dump lists what the game can read and skips the rest.
    const auto all = store->All();
    // Of the seven rows only the text and the integer in range are listed, again sorted by key.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].key, "digits");
    EXPECT_EQ(all[1].key, "max");
}

TEST_F(SqliteStoreTest, SqlInKeysAndValuesIsJustText) {
    const std::string key = "a'); DROP TABLE kv; --";
    const std::string value = "x'); DELETE FROM kv; --";
    {
        auto store = Open();
        ASSERT_TRUE(store);
        store->SetInt("coin", 3);
        store->SetText(key, value);
        // Matches no key when taken as plain text. Spliced into the statement, it would delete
        // every row.
        store->Delete("' OR 1=1 --");
    }
    RawDb raw(File());
    // The two rows are coin and the odd key, which also proves the table was not dropped.
    EXPECT_EQ(raw.Text("SELECT count(*) FROM kv"), "2");
    EXPECT_EQ(raw.Text("SELECT value FROM kv WHERE key = 'a''); DROP TABLE kv; --'"), value);
}

// A way to leave an unusable save at the given path before the store opens it. The name ends up in
// the test's name.
struct DamagedCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// SqliteStoreTest is already a gtest fixture, so only the parameter part is added; TestWithParam
// would bring in a second Test base.
class SqliteStoreDamagedTest : public SqliteStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(SqliteStoreDamagedTest, FileIsMovedAsideAndAFreshStoreUsed) {
    GetParam().make(File());
    // The write-ahead log belongs to the damaged file. Left behind, it would sit beside the fresh
    // database under the name SQLite looks for.
    WriteFile(fs::path(File().string() + "-wal"), "stale wal");
    // Taken before Open, since the file at this path is a new one afterwards.
    const std::string before = ReadFile(File());

    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->All().empty());
    store->SetInt("coin", 1);
    EXPECT_EQ(store->GetInt("coin"), 1);

    const fs::path aside = folder_.Path() / kAsideName;
    ASSERT_TRUE(fs::exists(aside));
    // The player's damaged save must be kept byte for byte, not repaired or cut. The existence
    // check above matters for the empty case, where a missing file would read the same.
    EXPECT_EQ(ReadFile(aside), before);
    EXPECT_EQ(ReadFile(fs::path(aside.string() + "-wal")), "stale wal");
    EXPECT_TRUE(LoggedError("STORE:"));
    EXPECT_TRUE(LoggedError(kAsideName));
}

void MakeDb(const fs::path& file, const char* sql) {
    RawDb raw(file);
    // A failed ASSERT only leaves this function; the test goes on, but is marked as failed.
    ASSERT_EQ(raw.Exec(sql), SQLITE_OK);
}

// The key index (page 3) of one save laid over another's: each page is sound,
// the index no longer matches its table.
void MakeIndexDamage(const fs::path& file) {
    const fs::path other = fs::path(file.string() + ".other");
    // Both files get the same statements and differ in one key of equal length, so their pages are
    // laid out alike and can be swapped.
    for (const auto& [path, last] :
         {std::pair{file, "cloth_5_availability"}, std::pair{other, "cloth_9_availability"}}) {
        RawDb raw(path);
        // The page size has to be set before the first table is made, as it is fixed from then on.
        // The PRIMARY KEY on a TEXT column makes SQLite add the index.
        raw.Exec("PRAGMA page_size=4096; CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value)");
        raw.Exec(std::string("INSERT INTO kv VALUES('coin', 10), ('") + last + "', 1)");
    }
    std::string bytes = ReadFile(file);
    const std::string donor = ReadFile(other);
    // The donor would otherwise stay in the data folder beside the save under test.
    fs::remove(other);
    // Page 1 holds the schema, page 2 the table and page 3 the index. Any other size would mean
    // the copy below hits something else.
    ASSERT_EQ(bytes.size(), 3u * 4096);
    ASSERT_EQ(donor.size(), bytes.size());
    // Bytes 8192 to 12287 are page 3. The table still has cloth_5_availability while the index now
    // lists cloth_9_availability, so a lookup by key for the bought cloth_5 finds nothing.
    bytes.replace(2 * 4096, 4096, donor.substr(2 * 4096, 4096));
    WriteFile(file, bytes);
    RawDb check(file);
    ASSERT_EQ(check.Text("PRAGMA quick_check"), "ok") << "the case needs a damage quick_check misses";
}

// The cases fall into three groups: bytes that aren't a whole database, sound databases whose
// schema isn't exactly the one kv table, and a right schema over damaged content. Open has to
// treat them alike: move the file aside and start afresh.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteStoreDamagedTest,
    ::testing::Values(
        DamagedCase{"Garbage",
                    [](const fs::path& f) { WriteFile(f, std::string(5000, '\x5a') + "not a db"); }},
        DamagedCase{"TruncatedHeader", [](const fs::path& f) { WriteFile(f, "SQLite format 3"); }},
        DamagedCase{"OtherColumns", [](const fs::path& f) { MakeDb(f, "CREATE TABLE kv(a, b)"); }},
        DamagedCase{"NoPrimaryKey", [](const fs::path& f) { MakeDb(f, "CREATE TABLE kv(key TEXT, value)"); }},
        DamagedCase{
            "TypedValue",
            [](const fs::path& f) { MakeDb(f, "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER)"); }},
        DamagedCase{"ViewNamedKv", [](const fs::path& f) { MakeDb(f, "CREATE VIEW kv AS SELECT 1 AS key"); }},
        // Before: reused silently (SQLite takes them as new databases).
        DamagedCase{"ZeroLength", [](const fs::path& f) { WriteFile(f, ""); }},
        DamagedCase{"OneByte", [](const fs::path& f) { WriteFile(f, "S"); }},
        // Before: another program's file got the game's table added to it.
        DamagedCase{
            "ForeignTable",
            [](const fs::path& f) { MakeDb(f, "CREATE TABLE notes(text); INSERT INTO notes VALUES('x')"); }},
        DamagedCase{
            "ExtraTable",
            [](const fs::path& f) {
                // The kv table is right here, so only the table beside it can be the reason to
                // refuse the file.
                MakeDb(f, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value); CREATE TABLE notes(text)");
            }},
        // Before: a trigger stored in the save ran on the game's writes.
        DamagedCase{"Trigger",
                    [](const fs::path& f) {
                        // The trigger would empty kv after each insert, so a file whose table
                        // looks right could still lose everything the game writes.
                        MakeDb(f,
                               "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value);"
                               "CREATE TRIGGER t AFTER INSERT ON kv BEGIN DELETE FROM kv; END");
                    }},
        DamagedCase{
            "ViewBesideKv",
            [](const fs::path& f) {
                MakeDb(f, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value); CREATE VIEW v AS SELECT 1");
            }},
        // Before: quick_check passed it and a bought item could vanish.
        DamagedCase{"IndexOutOfStepWithTable", [](const fs::path& f) { MakeIndexDamage(f); }},
        DamagedCase{
            "DamagedPages",
            [](const fs::path& f) {
                {
                    // The inner scope closes the connection, so the whole database is in the file
                    // before its bytes are read.
                    RawDb raw(f);
                    raw.Exec("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value)");
                    // Makes 2000 rows with 80 hex digits each, over 160000 bytes of values, so
                    // that the table spreads over many pages.
                    raw.Exec(
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                        " INSERT INTO kv SELECT 'key' || i, hex(randomblob(40)) FROM n");
                }
                std::string bytes = ReadFile(f);
                // The loop below starts at byte 8192 and stops 4096 short of the end, so a small
                // file would leave it little or nothing to damage.
                ASSERT_GT(bytes.size(), 20000u);
                // Scribble over the middle pages, leaving the header and the schema page.
                for (size_t i = 8192; i < bytes.size() - 4096; i += 7) bytes[i] = '\x7f';
                WriteFile(f, bytes);
            }}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

// The clock stands still, so both files want the same name. The second takes "-2" instead of
// overwriting the first, which may be the player's only copy.
TEST_F(SqliteStoreTest, SecondDamagedFileInTheSameSecondGetsItsOwnName) {
    WriteFile(File(), std::string(600, 'a'));
    ASSERT_TRUE(Open());
    WriteFile(File(), std::string(600, 'b'));
    ASSERT_TRUE(Open());
    EXPECT_EQ(ReadFile(folder_.Path() / kAsideName), std::string(600, 'a'));
    EXPECT_EQ(ReadFile(folder_.Path() / (std::string(kAsideName) + "-2")), std::string(600, 'b'));
}

// The counterpart to the damaged cases: a file the store wrote itself must pass the same checks,
// without an error in the log.
TEST_F(SqliteStoreTest, UsableFilesAreKeptInPlace) {
    {
        auto store = Open();
        ASSERT_TRUE(store);
        store->SetInt("coin", 9);
    }
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("coin"), 9);
    EXPECT_FALSE(fs::exists(folder_.Path() / kAsideName));
    EXPECT_FALSE(LoggedError("STORE:"));
}

TEST_F(SqliteStoreTest, CreatesMissingFolders) {
    std::string error;
    // Neither "a" nor "b" exists yet, so more than the last folder has to be made.
    auto store = SqliteStore::Open(folder_.Path() / "a" / "b", &error);
    ASSERT_TRUE(store) << error;
    EXPECT_TRUE(fs::exists(folder_.Path() / "a" / "b" / SqliteStore::kFileName));
}

TEST_F(SqliteStoreTest, UnusableFolderGivesOneClearLine) {
    // NOTE: a path through a regular file fails even for root, unlike file modes.
    WriteFile(folder_.Path() / "somefile", "x");
    // The first path needs a folder inside a regular file, the second is the file itself. Both
    // must give the same reason, in a line that names the folder.
    for (const fs::path& folder : {folder_.Path() / "somefile" / "sub", folder_.Path() / "somefile"}) {
        std::string error;
        EXPECT_FALSE(SqliteStore::Open(folder, &error));
        EXPECT_EQ(error, "STORE: cannot use data folder " + folder.string() + ": Not a directory");
    }
    std::string error;
    // An empty path is refused too. Only the start of the line is checked, not the reason after
    // it.
    EXPECT_FALSE(SqliteStore::Open("", &error));
    EXPECT_NE(error.find("STORE: cannot use data folder"), std::string::npos);
}

// The refusal holds even within one process, and has its own kind so that a caller can tell it
// from a save that can't be written.
TEST_F(SqliteStoreTest, ASecondOpenOfTheFolderIsRefusedUntilTheFirstCloses) {
    auto first = Open();
    ASSERT_TRUE(first);
    first->SetInt("coin", 1);
    std::string error;
    SqliteStore::OpenError kind = SqliteStore::OpenError::None;
    EXPECT_FALSE(SqliteStore::Open(folder_.Path(), &error, &kind));
    EXPECT_EQ(kind, SqliteStore::OpenError::InUse);
    EXPECT_EQ(error, "STORE: another copy of the game is using the data folder " + folder_.Path().string());
    // Closing the first store is what frees the folder; the open below would be refused without
    // it.
    first.reset();
    auto second = Open();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetInt("coin"), 1);
}

TEST_F(SqliteStoreTest, ReadsComeFromTheCacheAndWritesAreCommittedByFlush) {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("coin", 3);
    EXPECT_TRUE(store->Flush());
    RawDb raw(File());
    EXPECT_EQ(raw.Text("SELECT value FROM kv WHERE key = 'coin'"), "3");
    // Reads never reach the file: what is read is what the store last wrote.
    ASSERT_EQ(raw.Exec("UPDATE kv SET value = 99 WHERE key = 'coin'"), SQLITE_OK);
    EXPECT_EQ(store->GetInt("coin"), 3);
}

TEST_F(SqliteStoreTest, ATransactionIsCommittedWhole) {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("coin", 100);
    // Puts 100 in the file, so that the outside connection has an old value to see while the batch
    // is open.
    store->Flush();
    RawDb raw(File());
    store->Transaction([&] {
        store->SetInt("coin", 50);
        EXPECT_EQ(store->GetInt("coin"), 50) << "reads inside see the batch";
        // A transaction inside another joins it: its end must not commit, or the outside
        // connection would already see 50 on the next line.
        store->Transaction([&] { store->SetInt("cloth_5_availability", 1); });
        EXPECT_EQ(raw.Text("SELECT value FROM kv WHERE key = 'coin'"), "100") << "nothing committed yet";
    });
    // Both keys arrive together, so the price can't be paid without the item being kept.
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(raw.Text("SELECT value FROM kv WHERE key = 'coin'"), "50");
    EXPECT_EQ(raw.Text("SELECT value FROM kv WHERE key = 'cloth_5_availability'"), "1");
}

struct WriteFault {
    const char* name;
    int code;
};

// Runs each test once for every kind of write fault.
class SqliteStoreWriteFaultTest : public SqliteStoreTest, public ::testing::WithParamInterface<WriteFault> {
protected:
    // A member, so it is installed before the test body opens a store and removed after the stores
    // made there are closed. It is also destroyed before the base fixture's folder_.
    Testing::FaultyVfs vfs_;
};

// Before: every write failed with a log line and play went on.
TEST_P(SqliteStoreWriteFaultTest, AFailingWriteStopsAllWritesAndLosesNothing) {
    std::vector<std::string> reported;
    KeyValueStore::SetFailureHandler([&](const std::string& line) { reported.push_back(line); });
    {
        auto store = Open();
        ASSERT_TRUE(store);
        store->SetInt("coin", 100);
        store->SetInt("cloth_2_availability", 1);
        // Commits the values the store must fall back to before any fault is set.
        EXPECT_TRUE(store->Flush());
        Testing::FaultyVfs::failWith = GetParam().code;
        store->Transaction([&] {
            store->SetInt("coin", 50);
            store->SetInt("cloth_5_availability", 1);
        });
        // Flush waits for the outcome of the batch, so the checks below see the state after the
        // failure.
        EXPECT_FALSE(store->Flush());
        EXPECT_TRUE(store->Failed());
        EXPECT_EQ(store->GetInt("coin"), 100) << "the batch is undone whole";
        EXPECT_FALSE(store->Has("cloth_5_availability"));
        // The disk works again from here, so the refusal below comes from the store remembering
        // its failure, not from a new fault.
        Testing::FaultyVfs::failWith = SQLITE_OK;
        store->SetInt("coin", 7);  // refused: the game has been told to stop
        EXPECT_EQ(store->GetInt("coin"), 100);
    }
    // The handler refers to the local vector, so it is removed before the test ends.
    KeyValueStore::SetFailureHandler(nullptr);
    // The batch, the Flush, the refused write and the close make one report between them. It names
    // coin, the first key of the failed batch.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("STORE: cannot save coin to " + File().string()), std::string::npos)
        << reported[0];
    // Opening again shows that the file itself holds the last good commit, not only the cache.
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("coin"), 100);
    EXPECT_EQ(store->GetInt("cloth_2_availability"), 1);
    EXPECT_FALSE(store->Has("cloth_5_availability"));
}

// Before: a save whose side files could not be written opened, and the game played on.
TEST_P(SqliteStoreWriteFaultTest, ASaveThatCannotBeWrittenFailsToOpenAndIsKept) {
    {
        auto store = Open();
        ASSERT_TRUE(store);
        store->SetInt("coin", 42);
    }
    // Set while no store is open, so the fault is met by Open itself and not by a later write.
    Testing::FaultyVfs::failWith = GetParam().code;
    std::string error;
    SqliteStore::OpenError kind = SqliteStore::OpenError::None;
    EXPECT_FALSE(SqliteStore::Open(folder_.Path(), &error, &kind));
    EXPECT_EQ(kind, SqliteStore::OpenError::Unwritable);
    // rfind with position 0 matches only at the start, so this is a test for a prefix. The reason
    // after it differs with the fault.
    EXPECT_EQ(error.rfind("STORE: cannot write the save " + File().string() + ": ", 0), 0u) << error;
    Testing::FaultyVfs::failWith = SQLITE_OK;
    // A save that can't be written isn't damaged: it stays in place, and the open below finds it
    // whole once the fault is gone.
    EXPECT_FALSE(fs::exists(folder_.Path() / kAsideName));
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("coin"), 42);
}

INSTANTIATE_TEST_SUITE_P(Faults, SqliteStoreWriteFaultTest,
                         ::testing::Values(WriteFault{"DiskFull", SQLITE_FULL},
                                           WriteFault{"IoError", SQLITE_IOERR_WRITE},
                                           WriteFault{"ReadOnly", SQLITE_READONLY}),
                         [](const auto& info) { return std::string(info.param.name); });

// Before: a write that met a busy database waited 1 s and was dropped.
TEST_F(SqliteStoreTest, AWriteThatMeetsABusyDatabaseIsRetried) {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("coin", 5);
    ASSERT_TRUE(store->Flush());  // the other program takes the lock once the save is idle
    RawDb other(File());
    // Holds the write lock until COMMIT. Readers aren't shut out in WAL mode, but the store's
    // commit has to wait.
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE; INSERT INTO kv VALUES('other', 1)"), SQLITE_OK);
    // The lock is let go from another thread because this one will be blocked in Flush.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        other.Exec("COMMIT");
    });
    store->SetInt("coin", 6);
    EXPECT_TRUE(store->Flush());  // waits for the lock, longer than one busy timeout if need be
    // The thread uses the other connection, so it has to end before that goes out of scope, and a
    // thread not joined would end the program.
    release.join();
    EXPECT_FALSE(store->Failed());
    EXPECT_EQ(store->GetInt("coin"), 6);
    EXPECT_EQ(RawDb(File()).Text("SELECT value FROM kv WHERE key = 'coin'"), "6");
}

// Before: a kill between the renames left the WAL behind, and its commits were lost.
TEST_F(SqliteStoreTest, AMoveAsideCutShortIsFinishedAtTheNextStart) {
    {
        auto store = Open();
        ASSERT_TRUE(store);
        store->SetInt("coin", 1);
    }
    WriteFile(File(), std::string(600, 'z'));
    WriteFile(fs::path(File().string() + "-wal"), "the last commits");
    // The intent was written and the save moved, then the process died.
    WriteFile(fs::path(File().string() + ".moving"), std::string(kAsideName) + "\n");
    // Only the main file is moved, which leaves the "-wal" file behind as a process killed between
    // the two renames would.
    fs::rename(File(), folder_.Path() / kAsideName);

    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->All().empty());
    const fs::path aside = folder_.Path() / kAsideName;
    EXPECT_EQ(ReadFile(aside), std::string(600, 'z'));
    // The log has to end up beside its own database under the matching name, as it may hold
    // commits that are nowhere else.
    EXPECT_EQ(ReadFile(fs::path(aside.string() + "-wal")), "the last commits");
    // A marker left in place would make a later start take up the finished move again.
    EXPECT_FALSE(fs::exists(File().string() + ".moving"));
    EXPECT_TRUE(LoggedError("moved the damaged save"));
}

// With no database beside it, the log can't belong to the store about to be made. It still gets
// the usual aside name, though no main file goes with it.
TEST_F(SqliteStoreTest, SideFilesWithoutASaveAreMovedAsideNotReplayed) {
    WriteFile(fs::path(File().string() + "-wal"), "orphan");
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(ReadFile(fs::path((folder_.Path() / kAsideName).string() + "-wal")), "orphan");
}

// Before: a "malformed" answer at run time never moved the file aside.
TEST_F(SqliteStoreTest, ADamagedAnswerWhilePlayingMovesTheSaveAsideAtTheNextStart) {
    {
        // Declared before the store, so the store closes while the VFS is still registered.
        Testing::FaultyVfs vfs;
        auto store = Open();
        ASSERT_TRUE(store);
        store->SetInt("coin", 1);
        EXPECT_TRUE(store->Flush());
        // Makes writes answer as SQLite does for a malformed file. The file itself is sound, so
        // the move at the next start can't come from finding bad pages in it.
        Testing::FaultyVfs::failWith = SQLITE_CORRUPT;
        store->SetInt("coin", 2);
        EXPECT_FALSE(store->Flush());
        EXPECT_TRUE(store->Failed());
        EXPECT_NE(store->FailureMessage().find("moved aside at the next start"), std::string::npos)
            << store->FailureMessage();
        // Cleared before the scope ends, so the store closes without meeting the fault.
        Testing::FaultyVfs::failWith = SQLITE_OK;
    }
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->All().empty());
    EXPECT_TRUE(fs::exists(folder_.Path() / kAsideName));
    EXPECT_TRUE(LoggedError("moved the damaged save"));
}

// These tests change the environment of the whole process, so both variables are saved first and
// put back afterwards, whatever the outcome.
class DefaultDataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        Save("XDG_DATA_HOME", xdg_);
        Save("HOME", home_);
    }
    void TearDown() override {
        Restore("XDG_DATA_HOME", xdg_);
        Restore("HOME", home_);
    }
    static void Save(const char* name, std::optional<std::string>& slot) {
        // Copies the text, as the pointer from getenv may not survive a later setenv. An unset
        // variable leaves the slot empty, which is not the same as one set to "".
        if (const char* value = getenv(name)) slot = value;
    }
    static void Restore(const char* name, const std::optional<std::string>& slot) {
        if (slot)
            setenv(name, slot->c_str(), 1);
        else
            unsetenv(name);
    }
    // A null value means unset, so a case can tell a missing variable from an empty one.
    static void Put(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    std::optional<std::string> xdg_, home_;
};

TEST_F(DefaultDataDirTest, PrefersXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<fs::path> expected;
    };
    // XDG_DATA_HOME counts only if it is an absolute path; unset, empty or relative, it gives way
    // to HOME with .local/share added. With neither usable there is no folder at all, rather than
    // one relative to the working directory.
    const Case cases[] = {
        {"/data", "/home/p", fs::path("/data/duckhouse")},
        {"", "/home/p", fs::path("/home/p/.local/share/duckhouse")},
        {nullptr, "/home/p", fs::path("/home/p/.local/share/duckhouse")},
        {"relative/dir", "/home/p", fs::path("/home/p/.local/share/duckhouse")},
        {nullptr, nullptr, std::nullopt},
        {"", "", std::nullopt},
    };
    for (const auto& c : cases) {
        Put("XDG_DATA_HOME", c.xdg);
        Put("HOME", c.home);
        EXPECT_EQ(DefaultDataDir("duckhouse"), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
}  // namespace Engine
