/*
 * Builds zip archives in memory, byte by byte, so that tests can also have entries whose declared
 * facts are false. One pass over the entries writes each local header with its data and collects
 * the matching directory record on the side. The directory then follows the last entry, and the
 * end records, which need its offset and size, come last.
 */
#include "zip_fixture.hpp"

#include <zlib.h>

namespace zarim::test {
namespace {

// Appends the low `width` bytes, least significant first: 0x04034b50 with width 4 becomes 50 4B 03
// 04, which starts with "PK".
void put(std::string& out, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

const std::string deflate_sample = "MZ" + std::string(5000, 'x');
// The length is given because the stream contains zero bytes, at which a plain C string would end.
const std::string deflate_sample_stream(
    "\xed\xc1\x31\x01\x00\x00\x0c\x02\xa0\x84\x2b\x60\x92\xc5\x37\x85\x1f\x70\x79\x00\x00\x00\x00\x60\xae",
    25);

std::string make_zip(const std::vector<zip_fixture_entry>& entries, bool zip64) {
  std::string out;
  std::string directory;
  for (const auto& e : entries) {
    const std::string& stored = e.deflated ? *e.deflated : e.content;
    std::uint16_t method = e.method_override != 0xFFFF ? e.method_override : (e.deflated ? 8 : 0);
    // The checksum is over the uncompressed content, also when the entry is stored deflated.
    std::uint32_t crc = e.declared_crc.value_or(static_cast<std::uint32_t>(
        crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(e.content.data()),
              static_cast<uInt>(e.content.size()))));
    std::uint64_t size = e.declared_size.value_or(e.content.size());
    // Taken before the local header is appended, since the directory must point at that header.
    std::uint64_t offset = out.size();
    // Bit 0 only claims encryption; the data is written unchanged. 0x0800 marks the name as UTF-8.
    std::uint16_t flags = (e.encrypted ? 1 : 0) | 0x0800;

    std::string extra;
    if (zip64) {
      put(extra, 0x0001, 2);
      // Length of the three 8-byte values that follow.
      put(extra, 24, 2);
      put(extra, size, 8);
      put(extra, stored.size(), 8);
      put(extra, offset, 8);
    }
    // All ones tell a reader to take the real value from the zip64 field.
    std::uint64_t small_size = zip64 ? 0xFFFFFFFF : size;
    std::uint64_t small_stored = zip64 ? 0xFFFFFFFF : stored.size();

    put(out, 0x04034b50, 4);
    put(out, 20, 2);
    put(out, flags, 2);
    put(out, method, 2);
    put(out, 0, 4); // time and date
    put(out, crc, 4);
    put(out, small_stored, 4);
    put(out, small_size, 4);
    put(out, e.name.size(), 2);
    // No extra field here: the zip64 values stand only in the directory.
    put(out, 0, 2);
    out += e.name;
    out += stored;

    put(directory, 0x02014b50, 4);
    put(directory, 20, 2);
    put(directory, 20, 2);
    put(directory, flags, 2);
    put(directory, method, 2);
    put(directory, 0, 4);
    put(directory, crc, 4);
    put(directory, small_stored, 4);
    put(directory, small_size, 4);
    put(directory, e.name.size(), 2);
    put(directory, extra.size(), 2);
    put(directory, 0, 2); // comment
    put(directory, 0, 2); // disk
    put(directory, 0, 2); // internal attributes
    put(directory, 0, 4); // external attributes
    put(directory, zip64 ? 0xFFFFFFFF : offset, 4);
    directory += e.name;
    directory += extra;
  }
  std::uint64_t directory_offset = out.size();
  out += directory;
  if (zip64) {
    std::uint64_t record = out.size();
    put(out, 0x06064b50, 4);
    // Counts what follows this field: 2 + 2 + 4 + 4 + 4 * 8 = 44 bytes.
    put(out, 44, 8);
    put(out, 45, 2);
    put(out, 45, 2);
    put(out, 0, 4);
    put(out, 0, 4);
    put(out, entries.size(), 8);
    put(out, entries.size(), 8);
    put(out, directory.size(), 8);
    put(out, directory_offset, 8);
    // The locator, which leads a reader from the end of the archive back to the zip64 record.
    put(out, 0x07064b50, 4);
    put(out, 0, 4);
    put(out, record, 8);
    put(out, 1, 4);
  }
  put(out, 0x06054b50, 4);
  put(out, 0, 2);
  put(out, 0, 2);
  put(out, zip64 ? 0xFFFF : entries.size(), 2);
  put(out, zip64 ? 0xFFFF : entries.size(), 2);
  put(out, zip64 ? 0xFFFFFFFF : directory.size(), 4);
  put(out, zip64 ? 0xFFFFFFFF : directory_offset, 4);
  put(out, 0, 2);
  return out;
}

} // namespace zarim::test
