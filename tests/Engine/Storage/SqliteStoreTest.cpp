#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "Engine/Clock/Clock.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/SqliteStore.h"
#include "tests/Engine/Storage/TempFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// 2026-12-23T10:00:00Z
constexpr UtcTime kNow{sys_days{2026y / December / 23} + 10h};
constexpr const char* kAsideName = "prefs.sqlite3.corrupt-20261223T100000Z";

// A second connection, the way another tool would open the file.
class RawDb {
public:
    explicit RawDb(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    std::string Text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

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
        Clock::Set(kNow);
        ASSERT_FALSE(folder_.Path().empty());
    }
    void TearDown() override { Clock::UseSystem(); }

    std::unique_ptr<SqliteStore> Open() {
        std::string error;
        auto store = SqliteStore::Open(folder_.Path(), &error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    fs::path File() const { return folder_.Path() / SqliteStore::kFileName; }

    Testing::TempFolder folder_;
};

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

TEST_F(SqliteStoreTest, EveryWriteIsCommittedAtOnceInWalMode) {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("coin", 12);
    // Seen by another connection while the store stays open: nothing is held in a transaction.
    RawDb raw(File());
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.Text("SELECT value FROM kv WHERE key = 'coin'"), "12");
    store->SetText("coin", "text now");
    EXPECT_EQ(raw.Text("SELECT value FROM kv WHERE key = 'coin'"), "text now");
}

TEST_F(SqliteStoreTest, ValuesWrittenByOthersOfAnotherTypeReadAsAbsent) {
    { ASSERT_TRUE(Open()); }
    {
        RawDb raw(File());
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
    EXPECT_TRUE(store->Has("real"));
    // The dump lists what the game can read and skips the rest.
    const auto all = store->All();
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
        store->Delete("' OR 1=1 --");
    }
    RawDb raw(File());
    EXPECT_EQ(raw.Text("SELECT count(*) FROM kv"), "2");
    EXPECT_EQ(raw.Text("SELECT value FROM kv WHERE key = 'a''); DROP TABLE kv; --'"), value);
}

struct DamagedCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

class SqliteStoreDamagedTest : public SqliteStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(SqliteStoreDamagedTest, FileIsMovedAsideAndAFreshStoreUsed) {
    GetParam().make(File());
    WriteFile(fs::path(File().string() + "-wal"), "stale wal");
    const std::string before = ReadFile(File());

    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->All().empty());
    store->SetInt("coin", 1);
    EXPECT_EQ(store->GetInt("coin"), 1);

    const fs::path aside = folder_.Path() / kAsideName;
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(ReadFile(aside), before);
    EXPECT_EQ(ReadFile(fs::path(aside.string() + "-wal")), "stale wal");
    EXPECT_TRUE(LoggedError("STORE:"));
    EXPECT_TRUE(LoggedError(kAsideName));
}

void MakeDb(const fs::path& file, const char* sql) {
    RawDb raw(file);
    ASSERT_EQ(raw.Exec(sql), SQLITE_OK);
}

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
        DamagedCase{
            "DamagedPages",
            [](const fs::path& f) {
                {
                    RawDb raw(f);
                    raw.Exec("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value)");
                    raw.Exec(
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                        " INSERT INTO kv SELECT 'key' || i, hex(randomblob(40)) FROM n");
                }
                std::string bytes = ReadFile(f);
                ASSERT_GT(bytes.size(), 20000u);
                // Scribble over the middle pages, leaving the header and the schema page.
                for (size_t i = 8192; i < bytes.size() - 4096; i += 7) bytes[i] = '\x7f';
                WriteFile(f, bytes);
            }}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, SecondDamagedFileInTheSameSecondGetsItsOwnName) {
    WriteFile(File(), std::string(600, 'a'));
    ASSERT_TRUE(Open());
    WriteFile(File(), std::string(600, 'b'));
    ASSERT_TRUE(Open());
    EXPECT_EQ(ReadFile(folder_.Path() / kAsideName), std::string(600, 'a'));
    EXPECT_EQ(ReadFile(folder_.Path() / (std::string(kAsideName) + "-2")), std::string(600, 'b'));
}

TEST_F(SqliteStoreTest, UsableFilesAreKeptInPlace) {
    WriteFile(File(), "");  // an empty file is an empty database
    { ASSERT_TRUE(Open()); }
    MakeDb(File(), "CREATE TABLE notes(text); INSERT INTO notes VALUES('keep me')");
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("coin", 9);
    RawDb raw(File());
    EXPECT_EQ(raw.Text("SELECT text FROM notes"), "keep me");
    EXPECT_FALSE(fs::exists(folder_.Path() / kAsideName));
    EXPECT_FALSE(LoggedError("STORE:"));
}

TEST_F(SqliteStoreTest, CreatesMissingFolders) {
    std::string error;
    auto store = SqliteStore::Open(folder_.Path() / "a" / "b", &error);
    ASSERT_TRUE(store) << error;
    EXPECT_TRUE(fs::exists(folder_.Path() / "a" / "b" / SqliteStore::kFileName));
}

TEST_F(SqliteStoreTest, UnusableFolderGivesOneClearLine) {
    // NOTE: a path through a regular file fails even for root, unlike file modes.
    WriteFile(folder_.Path() / "somefile", "x");
    for (const fs::path& folder : {folder_.Path() / "somefile" / "sub", folder_.Path() / "somefile"}) {
        std::string error;
        EXPECT_FALSE(SqliteStore::Open(folder, &error));
        EXPECT_EQ(error, "STORE: cannot use data folder " + folder.string() + ": Not a directory");
    }
    std::string error;
    EXPECT_FALSE(SqliteStore::Open("", &error));
    EXPECT_NE(error.find("STORE: cannot use data folder"), std::string::npos);
}

TEST_F(SqliteStoreTest, FailedWriteIsLoggedAndLosesNothing) {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("coin", 5);
    RawDb other(File());
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE; INSERT INTO kv VALUES('other', 1)"), SQLITE_OK);
    store->SetInt("coin", 6);  // waits for the lock, then gives up
    EXPECT_TRUE(LoggedError("STORE: cannot write coin"));
    EXPECT_EQ(store->GetInt("coin"), 5);
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    store->SetInt("coin", 7);
    EXPECT_EQ(store->GetInt("coin"), 7);
    EXPECT_EQ(store->GetInt("other"), 1);
}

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
        if (const char* value = getenv(name)) slot = value;
    }
    static void Restore(const char* name, const std::optional<std::string>& slot) {
        if (slot)
            setenv(name, slot->c_str(), 1);
        else
            unsetenv(name);
    }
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
