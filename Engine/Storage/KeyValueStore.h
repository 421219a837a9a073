#pragma once
// KeyValueStore: integers and texts under text keys.
// Back ends: SqliteStore (default, a file on disk) and MemoryStore (tests).
// A value of the other type reads as absent, so the caller's default applies.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

class KeyValueStore {
public:
    using Value = std::variant<int32_t, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    virtual ~KeyValueStore() = default;

    virtual bool Has(std::string_view key) = 0;
    // nullopt when absent or stored as the other type.
    virtual std::optional<int32_t> GetInt(std::string_view key) = 0;
    virtual std::optional<std::string> GetText(std::string_view key) = 0;
    // Written (and, on disk, committed) before they return.
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetText(std::string_view key, std::string_view value) = 0;
    virtual void Delete(std::string_view key) = 0;
    // Every entry, sorted by key (for state dumps).
    virtual std::vector<Entry> All() = 0;

    // The store the game uses (set by the app or a test fixture).
    static KeyValueStore& Current();
    static bool HasCurrent();
    static void SetCurrent(KeyValueStore* store);
};

class MemoryStore final : public KeyValueStore {
public:
    bool Has(std::string_view key) override;
    std::optional<int32_t> GetInt(std::string_view key) override;
    std::optional<std::string> GetText(std::string_view key) override;
    void SetInt(std::string_view key, int32_t value) override;
    void SetText(std::string_view key, std::string_view value) override;
    void Delete(std::string_view key) override;
    std::vector<Entry> All() override;

private:
    std::vector<Entry> entries_;  // sorted by key
};

}  // namespace Engine
