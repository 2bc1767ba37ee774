#pragma once

#include "shell/error.hpp"

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace zarim::shell::updater {

// One file of a zip archive as its central directory declares it.
struct zip_entry {
  std::string name;
  std::uint16_t method = 0; // 0 stored, 8 deflated; others are refused on reading
  bool encrypted = false;
  std::uint32_t crc32 = 0;
  std::uint64_t compressed_size = 0;
  std::uint64_t size = 0;
  std::uint64_t local_header_offset = 0;
};

// The entries of an archive held in memory, in central-directory order (zip64 included).
std::expected<std::vector<zip_entry>, error> read_zip_directory(std::string_view archive);

// The bytes of one entry, inflated when deflated and checked against its declared size and CRC.
// An entry whose declared size exceeds `max_size` is refused before anything is allocated.
std::expected<std::string, error> read_zip_entry(std::string_view archive, const zip_entry& entry,
                                                 std::uint64_t max_size);

} // namespace zarim::shell::updater
