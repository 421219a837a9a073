// The store's writer in the browser, in place of StoreWriterThreadTest.cpp: no
// writer thread (the save folder and its copy to IndexedDB belong to the page's
// thread), so each batch is committed, or has failed, when the write returns.

#include <string>
#include <vector>

#include "tests/Engine/Storage/StoreWriterFixture.h"

namespace Engine {
namespace {

using Testing::InFile;
using Testing::StoreWriterTest;

TEST_F(StoreWriterTest, InTheBrowserEachBatchIsInTheFileWhenTheWriteReturns) {
    store_->SetInt("coin", 2);
    EXPECT_EQ(InFile(File(), "coin"), "2");
    store_->Transaction([&] {
        store_->SetInt("coin", 3);
        store_->SetInt("cloth_3_availability", 1);
    });
    EXPECT_EQ(InFile(File(), "coin"), "3");
    EXPECT_EQ(InFile(File(), "cloth_3_availability"), "1");
    EXPECT_EQ(Commits(), (std::vector<size_t>{1, 1}));
    EXPECT_TRUE(store_->Flush());
    EXPECT_TRUE(reported_.empty());
}

TEST_F(StoreWriterTest, InTheBrowserAFailedBatchIsReportedOnceAtTheWriteAndUndone) {
    Testing::FaultyVfs::failWith = SQLITE_IOERR_WRITE;
    store_->Transaction([&] {
        store_->SetInt("coin", 3);
        store_->SetInt("cloth_3_availability", 1);
    });
    ExpectTheFailedCoinReportedAndUndone();
    MainThreadExecutor::RunPending();  // the writer's own report of it
    EXPECT_EQ(reported_.size(), 1u) << "told once";

    Testing::FaultyVfs::failWith = SQLITE_OK;
    store_->SetInt("coin", 9);  // refused
    EXPECT_FALSE(store_->Flush());
    store_.reset();
    EXPECT_EQ(reported_.size(), 1u);
    EXPECT_EQ(InFile(File(), "coin"), "1");
}

}  // namespace
}  // namespace Engine
