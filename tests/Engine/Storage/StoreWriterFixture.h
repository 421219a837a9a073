#pragma once
// The store's writer, its fixture: a store on a fresh folder over FaultyVfs, with
// the batches of every commit recorded (tests/Engine/Storage/StoreWriter*Test*.cpp).

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Engine/Core/MainThreadExecutor.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/SqliteStore.h"
#include "tests/Engine/Storage/FaultyVfs.h"
#include "tests/Engine/Storage/TempFolder.h"

namespace Engine::Testing {

// The value of `key` as another program reads the file.
inline std::string InFile(const std::filesystem::path& file, const std::string& key) {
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
        FaultyVfs::ReleaseWrites();
        store_.reset();
        KeyValueStore::SetFailureHandler(nullptr);
        MainThreadExecutor::Clear();
    }
    std::filesystem::path File() const { return folder_.Path() / SqliteStore::kFileName; }
    // After a failed batch of coin 3 and cloth_3_availability 1: told once, and the
    // cache is back to what the file holds.
    void ExpectTheFailedCoinReportedAndUndone() {
        ASSERT_EQ(reported_.size(), 1u);
        EXPECT_NE(reported_[0].find("STORE: cannot save coin to " + File().string()), std::string::npos)
            << reported_[0];
        EXPECT_TRUE(store_->Failed());
        EXPECT_EQ(store_->GetInt("coin"), 1) << "back to what the file holds";
        EXPECT_FALSE(store_->Has("cloth_3_availability"));
    }
    std::vector<size_t> Commits() {
        std::lock_guard lock(mutex_);
        return commits_;
    }

    FaultyVfs vfs_;
    TempFolder folder_;
    std::unique_ptr<SqliteStore> store_;
    std::vector<std::string> reported_;
    std::mutex mutex_;
    std::vector<size_t> commits_;  // batches in each commit
};

}  // namespace Engine::Testing
