/*
 * Turns the embedded table into what a page request needs: decoded file bytes and the list of
 * policy hashes.
 */
#include "shell/assets.hpp"

#include <brotli/decode.h>

namespace zarim::shell {

std::optional<std::vector<std::uint8_t>> brotli_decode(std::string_view stored, std::uint64_t size) {
  std::vector<std::uint8_t> out(size);
  // Goes in as the room in the buffer and comes back as the bytes written. A longer stream fails
  // for lack of room, a shorter one fails the comparison with size.
  std::size_t decoded = out.size();
  if (BrotliDecoderDecompress(stored.size(), reinterpret_cast<const std::uint8_t*>(stored.data()), &decoded,
                              out.data()) != BROTLI_DECODER_RESULT_SUCCESS ||
      decoded != size)
    return std::nullopt;
  return out;
}

std::optional<std::vector<std::uint8_t>> AssetProvider::lookup(std::string_view key) const {
  const AssetEntry* entry = find(key);
  if (!entry) return std::nullopt;
  return brotli_decode(entry->stored, entry->size);
}

std::vector<PolicyHash> AssetProvider::policy_hashes(std::string_view page_key) const {
  std::vector<PolicyHash> all(table_.hashes.begin(), table_.hashes.end());
  // A page without an entry of its own still gets the shared hashes.
  if (const PageHashes* own = perfect_find(table_.page_hashes, page_key))
    all.insert(all.end(), own->hashes.begin(), own->hashes.end());
  return all;
}

} // namespace zarim::shell
