// Behaviour every store back end shares, run on each of them.

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "Engine/Log/Log.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/Storage/SqliteStore.h"
#include "tests/Engine/Storage/TempFolder.h"

namespace Engine {
namespace {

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
        ASSERT_TRUE(store_);
    }

    Testing::TempFolder folder_;
    std::unique_ptr<KeyValueStore> store_;
};

TEST_P(KeyValueStoreTest, AbsentKeyReadsAsNothing) {
    EXPECT_FALSE(store_->Has("coin"));
    EXPECT_EQ(store_->GetInt("coin"), std::nullopt);
    EXPECT_EQ(store_->GetText("coin"), std::nullopt);
    EXPECT_TRUE(store_->All().empty());
}

TEST_P(KeyValueStoreTest, IntegersKeepEveryInt32) {
    for (int32_t value :
         {0, 1, -1, 42, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        store_->SetInt("coin", value);
        EXPECT_TRUE(store_->Has("coin"));
        EXPECT_EQ(store_->GetInt("coin"), value);
    }
}

TEST_P(KeyValueStoreTest, TextsAreKeptByteForByte) {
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
    const std::string keys[] = {"a'); DROP TABLE kv; --",  "", "\"quoted\" 'key'", "%s%n", "?1", "k\xff",
                                std::string("nul\0key", 7)};
    int32_t n = 0;
    for (const auto& key : keys) store_->SetInt(key, ++n);
    n = 0;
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

}  // namespace
}  // namespace Engine
