// The store's writer thread (desktop): writes that never wait on the disk,
// batches queued meanwhile committed together, a failure undoing all of them.
// The browser has no writer thread: StoreWriterThreadTestWeb.cpp takes this
// file's place there. Also built under ThreadSanitizer (duck_tsan_tests).

#include <string>
#include <thread>
#include <vector>

#include "tests/Engine/Storage/StoreWriterFixture.h"

namespace Engine {
namespace {

using Testing::InFile;
using Testing::StoreWriterTest;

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
    ExpectTheFailedCoinReportedAndUndone();

    Testing::FaultyVfs::failWith = SQLITE_OK;
    store_->SetInt("coin", 9);  // refused
    EXPECT_FALSE(store_->Flush());
    EXPECT_EQ(store_->GetInt("coin"), 1);
    store_.reset();
    EXPECT_EQ(reported_.size(), 1u) << "told once";
    EXPECT_EQ(InFile(File(), "coin"), "1");
}

}  // namespace
}  // namespace Engine
