#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zarim::test {

// One file of a hand-made zip archive. `content` is what the entry holds; the archive stores it
// as is, or `deflated` (a raw deflate stream of it) with method 8. The declared size and CRC
// default to the content's and can be set to lie.
struct zip_fixture_entry {
  std::string name;
  std::string content;
  std::optional<std::string> deflated = std::nullopt;
  std::optional<std::uint64_t> declared_size = std::nullopt;
  std::optional<std::uint32_t> declared_crc = std::nullopt;
  std::uint16_t method_override = 0xFFFF; // 0xFFFF: the method the bytes are in
  bool encrypted = false;
};

// A zip archive with the entries in order; `zip64` writes the sizes and offsets into zip64
// extra fields and a zip64 end record, as streaming archivers do.
std::string make_zip(const std::vector<zip_fixture_entry>& entries, bool zip64 = false);

// "MZ" and 5000 times "x", and the same as a raw deflate stream.
extern const std::string deflate_sample;
extern const std::string deflate_sample_stream;

} // namespace zarim::test
