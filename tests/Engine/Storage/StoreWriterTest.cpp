// The store's writer thread: writes that never wait on the disk, batches
// queued meanwhile committed together, failures brought to the main thread.
// Also built under ThreadSanitizer (duck_tsan_tests).

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/MainThreadExecutor.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/SqliteStore.h"
#include "tests/Engine/Storage/FaultyVfs.h"
#include "tests/Engine/Storage/TempFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// The value of `key` as another program reads the file.
std::string InFile(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::string out = "(absent)";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return out;
}

class StoreWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        MainThreadExecutor::Clear();
        KeyValueStore::SetFailureHandler([this](const std::string& line) { reported_.push_back(line); });
        std::string error;
        store_ = SqliteStore::Open(folder_.Path(), &error);
        ASSERT_TRUE(store_) << error;
        store_->SetInt("coin", 1);
        ASSERT_TRUE(store_->Flush());
        store_->SetCommitObserver([this](std::chrono::nanoseconds, size_t batches) {
            std::lock_guard lock(mutex_);
            commits_.push_back(batches);
        });
    }
    void TearDown() override {
        Testing::FaultyVfs::ReleaseWrites();
        store_.reset();
        KeyValueStore::SetFailureHandler(nullptr);
        MainThreadExecutor::Clear();
    }
    fs::path File() const { return folder_.Path() / SqliteStore::kFileName; }
    std::vector<size_t> Commits() {
        std::lock_guard lock(mutex_);
        return commits_;
    }

    Testing::FaultyVfs vfs_;
    Testing::TempFolder folder_;
    std::unique_ptr<SqliteStore> store_;
    std::vector<std::string> reported_;
    std::mutex mutex_;
    std::vector<size_t> commits_;  // batches in each commit
};

TEST_F(StoreWriterTest, WritesReturnWhileTheDiskStallsAndWhatQueuedMeanwhileGoesInOneCommit) {
    Testing::FaultyVfs::HoldWrites();
    store_->SetInt("coin", 2);
    Testing::FaultyVfs::WaitForAHeldWrite();  // the writer is stuck inside that commit
    // NOTE: none of these could return if a write waited on the disk.
    store_->SetInt("coin", 3);
    store_->Transaction([&] {
        store_->SetInt("coin", 4);
        store_->SetInt("cloth_3_availability", 1);
    });
    EXPECT_EQ(store_->GetInt("coin"), 4) << "the cache is read at once";
    EXPECT_EQ(InFile(File(), "coin"), "1") << "nothing of it is in the file yet";

    Testing::FaultyVfs::ReleaseWrites();
    EXPECT_TRUE(store_->Flush());
    EXPECT_EQ(InFile(File(), "coin"), "4");
    EXPECT_EQ(InFile(File(), "cloth_3_availability"), "1");
    EXPECT_EQ(Commits(), (std::vector<size_t>{1, 2}));
    EXPECT_TRUE(reported_.empty());
}

TEST_F(StoreWriterTest, AFailureReachesTheMainThreadAtTheNextFrameUpdateAndUndoesEverythingNotInTheFile) {
    Testing::FaultyVfs::HoldWrites();
    store_->SetInt("coin", 2);
    Testing::FaultyVfs::WaitForAHeldWrite();
    store_->Transaction([&] {
        store_->SetInt("coin", 3);
        store_->SetInt("cloth_3_availability", 1);
    });
    Testing::FaultyVfs::failWith = SQLITE_IOERR_WRITE;
    Testing::FaultyVfs::ReleaseWrites();
    // The writer hands its report to the main thread; nothing is told before then.
    while (MainThreadExecutor::PendingCount() == 0) std::this_thread::yield();
    EXPECT_FALSE(store_->Failed());
    EXPECT_TRUE(reported_.empty());
    MainThreadExecutor::RunPending();
    ASSERT_EQ(reported_.size(), 1u);
    EXPECT_NE(reported_[0].find("STORE: cannot save coin to " + File().string()), std::string::npos)
        << reported_[0];
    EXPECT_TRUE(store_->Failed());
    EXPECT_EQ(store_->GetInt("coin"), 1) << "back to what the file holds";
    EXPECT_FALSE(store_->Has("cloth_3_availability"));

    Testing::FaultyVfs::failWith = SQLITE_OK;
    store_->SetInt("coin", 9);  // refused
    EXPECT_FALSE(store_->Flush());
    EXPECT_EQ(store_->GetInt("coin"), 1);
    store_.reset();
    EXPECT_EQ(reported_.size(), 1u) << "told once";
    EXPECT_EQ(InFile(File(), "coin"), "1");
}

TEST_F(StoreWriterTest, AFailureFoundAtTheNextWriteRefusesIt) {
    Testing::FaultyVfs::failWith = SQLITE_FULL;
    store_->SetInt("coin", 2);
    while (MainThreadExecutor::PendingCount() == 0) std::this_thread::yield();
    store_->SetInt("coin", 3);  // before any frame update
    ASSERT_EQ(reported_.size(), 1u);
    EXPECT_EQ(store_->GetInt("coin"), 1);
    MainThreadExecutor::RunPending();
    EXPECT_EQ(reported_.size(), 1u);
}

TEST_F(StoreWriterTest, WhatIsQueuedWhenTheStoreClosesIsWrittenOrReported) {
    for (int i = 2; i <= 200; ++i) store_->SetInt("coin", i);
    store_.reset();
    EXPECT_EQ(InFile(File(), "coin"), "200");
    EXPECT_TRUE(reported_.empty());

    std::string error;
    store_ = SqliteStore::Open(folder_.Path(), &error);
    ASSERT_TRUE(store_) << error;
    Testing::FaultyVfs::failWith = SQLITE_FULL;
    store_->SetInt("coin", 201);
    store_.reset();  // the game's way out: the failure stops it with its status
    ASSERT_EQ(reported_.size(), 1u);
    EXPECT_NE(reported_[0].find("STORE: cannot save coin"), std::string::npos) << reported_[0];
    Testing::FaultyVfs::failWith = SQLITE_OK;
    EXPECT_EQ(InFile(File(), "coin"), "200");
}

TEST_F(StoreWriterTest, AReportQueuedForAStoreThatHasGoneDoesNothing) {
    Testing::FaultyVfs::failWith = SQLITE_FULL;
    store_->SetInt("coin", 2);
    while (MainThreadExecutor::PendingCount() == 0) std::this_thread::yield();
    store_.reset();  // reported here
    ASSERT_EQ(reported_.size(), 1u);
    MainThreadExecutor::RunPending();
    EXPECT_EQ(reported_.size(), 1u);
}

}  // namespace
}  // namespace Engine
