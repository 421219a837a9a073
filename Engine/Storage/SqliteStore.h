#pragma once
// SqliteStore: the default store, one SQLite file (prefs.sqlite3) in the data
// folder. WAL journal; every write is its own committed transaction; keys are
// always bound as parameters. A file that is not a valid store is moved aside
// as prefs.sqlite3.corrupt-<UTC time> and a fresh one is used.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Storage/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class SqliteStore final : public KeyValueStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // Creates the folder if needed. On failure returns nullptr and sets
    // `error` to one line naming the folder and the reason.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& folder, std::string* error);
    ~SqliteStore() override;

    bool Has(std::string_view key) override;
    std::optional<int32_t> GetInt(std::string_view key) override;
    std::optional<std::string> GetText(std::string_view key) override;
    void SetInt(std::string_view key, int32_t value) override;
    void SetText(std::string_view key, std::string_view value) override;
    void Delete(std::string_view key) override;
    std::vector<Entry> All() override;

    const std::filesystem::path& FilePath() const { return path_; }

private:
    SqliteStore() = default;
    // Opens path_ and checks it; on failure `damaged` tells whether the file
    // itself is unusable (as opposed to the disk or the folder).
    bool Connect(std::string* message, bool* damaged);
    void Close();
    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    // Prepared once, reused.
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* setInt_ = nullptr;
    sqlite3_stmt* setText_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
};

// $XDG_DATA_HOME/duckhouse, else ~/.local/share/duckhouse; nullopt when
// neither variable gives a place.
std::optional<std::filesystem::path> DefaultDataDir(std::string_view folderName);

}  // namespace Engine
