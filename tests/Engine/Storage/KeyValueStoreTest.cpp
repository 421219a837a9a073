// Behaviour every store back end shares, run on each of them.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/MainThreadExecutor.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/Storage/SqliteStore.h"
#include "tests/Engine/Storage/TempFolder.h"

namespace Engine {
namespace {

// One way to make a store for the shared tests. The name becomes the suffix of each test's name,
// so it must be unique and made of letters and digits, as gtest requires. A back end that keeps
// nothing on disk ignores the folder passed to make.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const std::filesystem::path&)> make;
};

class KeyValueStoreTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        ASSERT_FALSE(folder_.Path().empty());
        store_ = GetParam().make(folder_.Path());
        // A fatal failure in SetUp keeps gtest from running the test body, which is why the tests
        // use store_ without checking it.
        ASSERT_TRUE(store_);
    }

    // Declared before store_, so it is destroyed after it: the store closes while its folder
    // object is still alive.
    Testing::TempFolder folder_;
    std::unique_ptr<KeyValueStore> store_;
};

TEST_P(KeyValueStoreTest, AbsentKeyReadsAsNothing) {
    EXPECT_FALSE(store_->Has("coin"));
    EXPECT_EQ(store_->GetInt("coin"), std::nullopt);
    EXPECT_EQ(store_->GetText("coin"), std::nullopt);
    EXPECT_TRUE(store_->All().empty());
}

// Each value overwrites the last under the same key, so this also checks replacement. Zero counts
// as a stored value, not as absence.
TEST_P(KeyValueStoreTest, IntegersKeepEveryInt32) {
    for (int32_t value :
         {0, 1, -1, 42, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        store_->SetInt("coin", value);
        EXPECT_TRUE(store_->Has("coin"));
        EXPECT_EQ(store_->GetInt("coin"), value);
    }
}

TEST_P(KeyValueStoreTest, TextsAreKeptByteForByte) {
    // The text with a NUL needs its length given (3 + 1 + 6 = 10), as the plain literal would end
    // at the NUL and test only "nul".
    const std::string texts[] = {"",
                                 "12/23/2026 10:00:00",
                                 "Entenhaus \xc3\xa4\xc3\xb6",
                                 "\xff\xfe not UTF-8",
                                 std::string("nul\0inside", 10),
                                 std::string(100000, 'x')};
    for (const auto& text : texts) {
        store_->SetText("t", text);
        EXPECT_EQ(store_->GetText("t"), text);
    }
}

// A key holds one value of one type: writing the text drops the integer, and the text "1" is not
// converted when read as an integer.
TEST_P(KeyValueStoreTest, OtherTypeReadsAsAbsent) {
    store_->SetInt("music", 1);
    EXPECT_EQ(store_->GetText("music"), std::nullopt);
    store_->SetText("music", "1");
    EXPECT_EQ(store_->GetInt("music"), std::nullopt);
    EXPECT_EQ(store_->GetText("music"), "1");
    EXPECT_TRUE(store_->Has("music"));
}

TEST_P(KeyValueStoreTest, DeleteRemovesOnlyThatKey) {
    store_->SetInt("a", 1);
    store_->SetInt("b", 2);
    store_->Delete("a");
    store_->Delete("never-written");
    EXPECT_FALSE(store_->Has("a"));
    EXPECT_EQ(store_->GetInt("b"), 2);
}

// Written out of order on purpose. "b" comes before "b2" because a prefix sorts first.
TEST_P(KeyValueStoreTest, AllListsEntriesSortedByKey) {
    store_->SetText("b", "two");
    store_->SetInt("c", 3);
    store_->SetInt("a", 1);
    store_->SetInt("b2", -5);
    const auto all = store_->All();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].key, "a");
    EXPECT_EQ(all[0].value, KeyValueStore::Value{1});
    EXPECT_EQ(all[1].key, "b");
    EXPECT_EQ(all[1].value, KeyValueStore::Value{std::string("two")});
    EXPECT_EQ(all[2].key, "b2");
    EXPECT_EQ(all[3].key, "c");
}

TEST_P(KeyValueStoreTest, OddKeysAreStoredVerbatim) {
    // Keys that would break if spliced into SQL, used as a format or cut at a NUL; the last is 3 +
    // 1 + 3 = 7 bytes long.
    const std::string keys[] = {"a'); DROP TABLE kv; --",  "", "\"quoted\" 'key'", "%s%n", "?1", "k\xff",
                                std::string("nul\0key", 7)};
    int32_t n = 0;
    for (const auto& key : keys) store_->SetInt(key, ++n);
    n = 0;
    // Each key got its own number, so two keys taken for the same one would show as a wrong value
    // here as well as in the count below.
    for (const auto& key : keys) EXPECT_EQ(store_->GetInt(key), ++n) << key;
    EXPECT_EQ(store_->All().size(), std::size(keys));
    EXPECT_FALSE(store_->Has("a"));
}

INSTANTIATE_TEST_SUITE_P(
    Backends, KeyValueStoreTest,
    ::testing::Values(Backend{"Memory",
                              [](const std::filesystem::path&) -> std::unique_ptr<KeyValueStore> {
                                  return std::make_unique<MemoryStore>();
                              }},
                      Backend{"Sqlite",
                              [](const std::filesystem::path& folder) -> std::unique_ptr<KeyValueStore> {
                                  std::string error;
                                  return SqliteStore::Open(folder, &error);
                              }}),
    [](const ::testing::TestParamInfo<Backend>& info) { return std::string(info.param.name); });

// SetCurrent only switches which store is in use: the first keeps its value. Both live on the
// stack here, so the pointer is cleared before they go.
TEST(KeyValueStoreCurrent, SetCurrentSwitchesTheStoreInUse) {
    MemoryStore first, second;
    KeyValueStore::SetCurrent(&first);
    EXPECT_TRUE(KeyValueStore::HasCurrent());
    KeyValueStore::Current().SetInt("coin", 5);
    KeyValueStore::SetCurrent(&second);
    EXPECT_EQ(&KeyValueStore::Current(), &second);
    EXPECT_FALSE(KeyValueStore::Current().Has("coin"));
    EXPECT_EQ(first.GetInt("coin"), 5);
    KeyValueStore::SetCurrent(nullptr);
    EXPECT_FALSE(KeyValueStore::HasCurrent());
}

// A store whose every commit fails at once.
class FailingStore final : public KeyValueStore {
protected:
    bool Commit(const std::vector<Change>&, std::string& error) override {
        error = "the disk is full";
        return false;
    }
};

// A failure met on a worker (the first scene is built on one while the window opens) stops
// the game from the main thread, once: at its next frame, or its next write, Flush or close.
TEST(KeyValueStoreFailure, AFailureOnAWorkerIsReportedOnTheMainThread) {
    Log::SetEcho(false);
    struct Case {
        const char* name;
        // Takes the owning pointer by reference so that the close can destroy the store itself.
        std::function<void(std::unique_ptr<KeyValueStore>&, Runtime&)> next;  // the main thread's next step
    };
    const Case cases[] = {
        {"a frame", [](auto&, Runtime& runtime) { runtime.Frame(0.02f); }},
        {"a write", [](auto& store, Runtime&) { store->SetInt("coin", 1); }},
        {"a flush", [](auto& store, Runtime&) { EXPECT_FALSE(store->Flush()); }},
        {"the close",
         [](auto& store, Runtime&) {
             KeyValueStore::SetCurrent(nullptr);
             store.reset();
         }},
    };
    for (const Case& c : cases) {
        std::vector<std::thread::id> reports;
        // The handler refers to this round's reports, so each round installs its own and the last
        // is removed after the loop.
        KeyValueStore::SetFailureHandler(
            [&](const std::string&) { reports.push_back(std::this_thread::get_id()); });
        // Starts the round with nothing queued, so a report left over from the round before can't
        // be counted in this one.
        MainThreadExecutor::Clear();
        std::unique_ptr<KeyValueStore> store = std::make_unique<FailingStore>();
        KeyValueStore::SetCurrent(store.get());
        Runtime runtime;
        runtime.RegisterScene(0, "Writes", [] {
            Scene::Create("Thing");
            KeyValueStore::Current().SetText("first_launch_time", "2026-12-23T10:00:00");
        });
        bool loaded = false;
        std::thread loader([&] { loaded = runtime.LoadSceneNow(0); });
        // Joining first makes it sound to read loaded and reports here without a lock.
        loader.join();
        EXPECT_TRUE(loaded) << c.name;
        EXPECT_TRUE(reports.empty()) << c.name << ": reported on the worker";
        EXPECT_TRUE(store->Failed()) << c.name;
        c.next(store, runtime);
        runtime.Frame(0.02f);  // the queued report finds it made
        // The close has already emptied the pointer. For the others, a further write on a failed
        // store must not bring a second report.
        if (store) store->SetInt("coin", 2);
        KeyValueStore::SetCurrent(nullptr);
        store.reset();
        // One report covers the failed write on the worker, the main thread's next step, the
        // frame, the later write and the close.
        ASSERT_EQ(reports.size(), 1u) << c.name;
        EXPECT_EQ(reports[0], std::this_thread::get_id()) << c.name;
    }
    KeyValueStore::SetFailureHandler(nullptr);
}

// On the main thread the report comes at once, from the failing write.
TEST(KeyValueStoreFailure, AFailureOnTheMainThreadIsReportedAtOnce) {
    Log::SetEcho(false);
    int reports = 0;
    KeyValueStore::SetFailureHandler([&](const std::string&) { ++reports; });
    {
        FailingStore store;
        // Commit fails at once, so the handler has run by the time SetInt returns, with no frame
        // or Flush between.
        store.SetInt("coin", 5);
        EXPECT_EQ(reports, 1);
        store.SetInt("coin", 6);
        EXPECT_FALSE(store.Flush());
    }
    // Runs whatever is queued, so that a second report waiting there would be counted.
    MainThreadExecutor::RunPending();
    EXPECT_EQ(reports, 1);
    KeyValueStore::SetFailureHandler(nullptr);
}

}  // namespace
}  // namespace Engine
