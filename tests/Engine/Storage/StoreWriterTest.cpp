// The store's writer, on every platform: failures brought to the main thread,
// what is queued at the close written or reported. (StoreWriterThreadTest.cpp:
// the writer's own thread; the browser commits on the calling thread.)
// Also built under ThreadSanitizer (duck_tsan_tests).

#include <thread>

#include "tests/Engine/Storage/StoreWriterFixture.h"

namespace Engine {
namespace {

using Testing::InFile;
using Testing::StoreWriterTest;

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
