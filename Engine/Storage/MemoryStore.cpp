/*
 * Keeps the entries in one vector sorted by key, with no tree or hash. Reads and writes share
 * Find, a binary search that depends on this order, and an insertion at the position it returns
 * preserves the order.
 */
#include <algorithm>

#include "Engine/Storage/KeyValueStore.h"

namespace Engine {

namespace {
// Gives the first entry whose key is not less than the wanted one, so callers must check for the
// end and compare the key. With "a" and "c" stored, "b" yields "c", the very place to insert
// before.
template <typename Entries>
auto Find(Entries& entries, std::string_view key) {
    return std::lower_bound(
        entries.begin(), entries.end(), key,
        [](const KeyValueStore::Entry& entry, std::string_view k) { return entry.key < k; });
}
}  // namespace

bool MemoryStore::Has(std::string_view key) {
    auto it = Find(entries_, key);
    return it != entries_.end() && it->key == key;
}

std::optional<int32_t> MemoryStore::GetInt(std::string_view key) {
    auto it = Find(entries_, key);
    if (it == entries_.end() || it->key != key) return std::nullopt;
    if (const auto* value = std::get_if<int32_t>(&it->value)) return *value;
    return std::nullopt;
}

std::optional<std::string> MemoryStore::GetText(std::string_view key) {
    auto it = Find(entries_, key);
    if (it == entries_.end() || it->key != key) return std::nullopt;
    if (const auto* value = std::get_if<std::string>(&it->value)) return *value;
    return std::nullopt;
}

// An existing entry is overwritten whatever type it held, so a text can become an integer.
void MemoryStore::SetInt(std::string_view key, int32_t value) {
    auto it = Find(entries_, key);
    if (it != entries_.end() && it->key == key)
        it->value = value;
    else
        entries_.insert(it, Entry{std::string(key), value});
}

void MemoryStore::SetText(std::string_view key, std::string_view value) {
    auto it = Find(entries_, key);
    if (it != entries_.end() && it->key == key)
        it->value = std::string(value);
    else
        entries_.insert(it, Entry{std::string(key), std::string(value)});
}

// An absent key is ignored.
void MemoryStore::Delete(std::string_view key) {
    auto it = Find(entries_, key);
    if (it != entries_.end() && it->key == key) entries_.erase(it);
}

// Returns a copy, already in key order.
std::vector<KeyValueStore::Entry> MemoryStore::All() {
    return entries_;
}

}  // namespace Engine
