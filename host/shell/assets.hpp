#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarim::shell {

// One source expression that completes a page's content security policy.
struct PolicyHash {
  enum class kind {
    /// Goes into "script-src".
    script,
    /// Goes into "style-src".
    style,
  };
  kind source;
  std::string_view text;
};

using Displacement = std::pair<std::uint32_t, std::uint32_t>;

// A static perfect-hash map (hash and displace): every key sits in the slot its hash selects.
template <typename Entry> struct PerfectMap {
  std::span<const Displacement> displacements;
  std::span<const Entry> entries;
  std::uint64_t hash_key = 0;
};

struct AssetEntry {
  std::string_view path;
  /// One complete Brotli stream of the file's bytes.
  std::string_view stored;
  /// The file's size before compression.
  std::uint64_t size = 0;
};

struct PageHashes {
  std::string_view path;
  std::span<const PolicyHash> hashes;
};

// The embedded front-end as the build generated it. Refers only to constant data.
struct AssetTable {
  std::span<const Displacement> displacements;
  std::span<const AssetEntry> entries;
  std::uint64_t hash_key = 0;
  std::span<const PolicyHash> hashes;
  PerfectMap<PageHashes> page_hashes;
};

// The three 32-bit parts of a key's hash under `hash_key`.
struct key_hashes {
  std::uint32_t g, f1, f2;
};
key_hashes hash_key_bytes(std::string_view key, std::uint64_t hash_key);

// The slot a key's hashes select in a map of `slots` slots with these displacements.
std::size_t perfect_slot(const key_hashes& h, std::span<const Displacement> displacements, std::size_t slots);

// The entry stored under `key`, or null: one hash and at most one comparison, no allocation.
template <typename Entry> const Entry* perfect_find(const PerfectMap<Entry>& map, std::string_view key) {
  if (map.displacements.empty() || map.entries.empty()) return nullptr;
  const Entry& e =
      map.entries[perfect_slot(hash_key_bytes(key, map.hash_key), map.displacements, map.entries.size())];
  return e.path == key ? &e : nullptr;
}

// The shell's view of the embedded front-end. Read-only and shared across threads.
class AssetProvider {
public:
  explicit AssetProvider(const AssetTable& table) : table_(table) {}

  // Set-up step before the first request; this table needs none.
  void prepare() const {}

  // The file's decoded bytes, or nothing when the key is absent or its stream fails to decode.
  std::optional<std::vector<std::uint8_t>> lookup(std::string_view key) const;

  // Every entry in slot order, bytes still compressed.
  std::span<const AssetEntry> list_entries() const { return table_.entries; }

  // The page-independent hashes in stored order, then the page's own list if it has one.
  std::vector<PolicyHash> policy_hashes(std::string_view page_key) const;

private:
  const AssetEntry* find(std::string_view key) const {
    return perfect_find(PerfectMap<AssetEntry>{table_.displacements, table_.entries, table_.hash_key}, key);
  }

  AssetTable table_;
};

// Decodes one complete Brotli stream of exactly `size` bytes; nothing when it is not one.
std::optional<std::vector<std::uint8_t>> brotli_decode(std::string_view stored, std::uint64_t size);

} // namespace zarim::shell
