/*
 * Reads zip archives held wholly in memory. read_zip_directory finds the end record from the back
 * of the file, follows it to the central directory and lists the entries; read_zip_entry takes one
 * of those entries with the same archive bytes, skips its local header and returns the data,
 * copied or inflated. Offsets and lengths come from the archive itself, so they are compared with
 * the bytes at hand before anything is read through them. Nothing is kept between calls.
 */
#include "shell/updater/zip_reader.hpp"

#include "shell/text.hpp"
#include "shell/updater/failure.hpp"

#include <zlib.h>

#include <algorithm>
#include <optional>

namespace zarim::shell::updater {
namespace {

// Record signatures as little-endian numbers: 0x06054b50 stands in the file as the bytes 50 4b 05
// 06, which begin with "PK".
constexpr std::uint32_t end_signature = 0x06054b50;
constexpr std::uint32_t zip64_end_signature = 0x06064b50;
constexpr std::uint32_t zip64_locator_signature = 0x07064b50;
constexpr std::uint32_t central_signature = 0x02014b50;
constexpr std::uint32_t local_signature = 0x04034b50;
// Sizes of the fixed parts only; names, extra fields and comments follow them and are measured
// separately.
constexpr std::size_t end_size = 22;
constexpr std::size_t zip64_locator_size = 20;
constexpr std::size_t zip64_end_size = 56;
constexpr std::size_t central_size = 46;
constexpr std::size_t local_size = 30;
constexpr std::uint16_t zip64_extra_id = 0x0001;
constexpr std::string_view damaged = "the update archive is damaged";

// Little-endian fields at an offset; the caller has checked that the bytes are there.
std::uint64_t read_le(std::string_view bytes, std::size_t at, int width) {
  std::uint64_t value = 0;
  // Goes from the highest byte down: the bytes 34 12 with width 2 give 0x12 and then 0x1234,
  // whatever the byte order of the machine.
  for (int i = width - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}
std::uint16_t u16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(read_le(b, at, 2));
}
std::uint32_t u32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(read_le(b, at, 4));
}
std::uint64_t u64(std::string_view b, std::size_t at) { return read_le(b, at, 8); }

// Subtracts instead of adding, so that a huge offset or size cannot wrap around: in 100 bytes,
// offset 90 with size 20 compares 20 with the 10 left and fails.
bool fits(std::string_view bytes, std::uint64_t at, std::uint64_t size) {
  return at <= bytes.size() && size <= bytes.size() - at;
}

// Where the central directory lies, wide enough for both the plain and the zip64 end record. The
// values are only what the archive declares; read_zip_directory checks them before use.
struct directory_place {
  std::uint64_t entries;
  std::uint64_t offset;
  std::uint64_t size;
};

// The end-of-central-directory record is the last one in the file; a comment of up to 64 KiB
// may follow it.
std::optional<std::size_t> find_end_record(std::string_view archive) {
  if (archive.size() < end_size) return std::nullopt;
  // The comment length has 16 bits, so the record starts at most 22 + 65535 bytes before the end;
  // a smaller archive is searched down to 0.
  std::size_t lowest = archive.size() > end_size + 0xFFFF ? archive.size() - end_size - 0xFFFF : 0;
  for (std::size_t at = archive.size() - end_size;; --at) {
    // The signature can also occur inside a comment, so the comment length must lead exactly to
    // the end of the archive: a record at 100 with a 10-byte comment needs an archive of 132
    // bytes.
    if (u32(archive, at) == end_signature && at + end_size + u16(archive, at + 20) == archive.size())
      return at;
    // Tested before the loop's decrement, because an unsigned 0 would wrap around.
    if (at == lowest) return std::nullopt;
  }
}

std::optional<directory_place> find_directory(std::string_view archive) {
  auto end = find_end_record(archive);
  if (!end) return std::nullopt;
  directory_place place{u16(archive, *end + 10), u32(archive, *end + 16), u32(archive, *end + 12)};
  // One saturated field is enough to turn to the zip64 record, and all three values are then taken
  // from there.
  bool zip64 = place.entries == 0xFFFF || place.offset == 0xFFFFFFFF || place.size == 0xFFFFFFFF;
  if (!zip64) return place;
  if (*end < zip64_locator_size) return std::nullopt;
  // The locator stands directly before the end record and holds the position of the zip64 record.
  std::size_t locator = *end - zip64_locator_size;
  if (u32(archive, locator) != zip64_locator_signature) return std::nullopt;
  std::uint64_t record = u64(archive, locator + 8);
  if (!fits(archive, record, zip64_end_size) || u32(archive, record) != zip64_end_signature)
    return std::nullopt;
  return directory_place{u64(archive, record + 32), u64(archive, record + 48), u64(archive, record + 40)};
}

// Replaces the fields saturated at 0xFFFFFFFF by their values from the zip64 extra field, which
// holds exactly those, in this order.
bool apply_zip64_extra(std::string_view extra, zip_entry& entry) {
  // Each block is a 2-byte id, a 2-byte length and that many bytes; blocks with other ids are
  // stepped over.
  for (std::size_t at = 0; at + 4 <= extra.size();) {
    std::uint16_t id = u16(extra, at);
    std::size_t length = u16(extra, at + 2);
    if (at + 4 + length > extra.size()) return false;
    if (id == zip64_extra_id) {
      std::string_view field = extra.substr(at + 4, length);
      std::size_t next = 0;
      for (std::uint64_t* value : {&entry.size, &entry.compressed_size, &entry.local_header_offset}) {
        // A field that is not saturated takes no room in the block. With only size and
        // local_header_offset saturated, bytes 0 to 7 are the size and bytes 8 to 15 the offset.
        if (*value != 0xFFFFFFFF) continue;
        if (next + 8 > field.size()) return false;
        *value = u64(field, next);
        next += 8;
      }
      return true;
    }
    at += 4 + length;
  }
  // Without a zip64 block a saturated field has no real value to take, so the entry is refused.
  return entry.size != 0xFFFFFFFF && entry.compressed_size != 0xFFFFFFFF &&
         entry.local_header_offset != 0xFFFFFFFF;
}

// Inflates a raw deflate stream that must give exactly `size` bytes. zlib's counters are 32 bits
// wide on Windows, so both sides are handed over in pieces.
std::expected<std::string, error> inflate_raw(std::string_view data, std::uint64_t size) {
  // The full declared size is allocated at once, so the caller must have limited it;
  // read_zip_entry does so with max_size.
  std::string out(static_cast<std::size_t>(size), '\0');
  z_stream stream{};
  // Negative window bits make zlib expect bare deflate data, without its own header and checksum,
  // which is how zip stores it.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return fail("the update archive could not be read");
  constexpr std::size_t piece = std::size_t{1} << 30;
  std::size_t read = 0;
  std::size_t given = 0;
  unsigned char beyond = 0; // room for one byte past the declared size, to notice one
  bool beyond_given = false;
  int rc = Z_OK;
  // Refills whichever side has run dry and lets inflate go on. Input that ends too early makes
  // inflate return Z_BUF_ERROR, which leaves the loop as a failure.
  while (rc == Z_OK) {
    if (stream.avail_in == 0 && read < data.size()) {
      std::size_t now = std::min(piece, data.size() - read);
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + read));
      stream.avail_in = static_cast<uInt>(now);
      read += now;
    }
    if (stream.avail_out == 0) {
      if (beyond_given) break;
      if (given < out.size()) {
        std::size_t now = std::min(piece, out.size() - given);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + given);
        stream.avail_out = static_cast<uInt>(now);
        given += now;
      } else {
        // The output is full but the stream has not reported its end. The spare byte lets inflate
        // reach the end marker, and if it gets filled, the data is longer than declared.
        stream.next_out = &beyond;
        stream.avail_out = 1;
        beyond_given = true;
      }
    }
    rc = inflate(&stream, Z_NO_FLUSH);
  }
  // Once offered, the spare byte must still be unused; otherwise the stream must have ended just
  // as the output became full. A declared size of 0 goes straight to the spare byte.
  bool exact = rc == Z_STREAM_END &&
               (beyond_given ? stream.avail_out == 1 : given == out.size() && stream.avail_out == 0);
  inflateEnd(&stream);
  if (!exact) return fail(damaged);
  return out;
}

} // namespace

std::expected<std::vector<zip_entry>, error> read_zip_directory(std::string_view archive) {
  auto place = find_directory(archive);
  if (!place || !fits(archive, place->offset, place->size)) return fail(damaged);
  std::string_view directory = archive.substr(place->offset, place->size);
  // Every entry takes at least the fixed part of a record; a count beyond that is a lie.
  if (place->entries > directory.size() / central_size) return fail(damaged);
  std::vector<zip_entry> entries;
  entries.reserve(static_cast<std::size_t>(place->entries));
  std::size_t at = 0;
  for (std::uint64_t i = 0; i < place->entries; ++i) {
    if (!fits(directory, at, central_size) || u32(directory, at) != central_signature) return fail(damaged);
    std::size_t name_length = u16(directory, at + 28);
    std::size_t extra_length = u16(directory, at + 30);
    std::size_t comment_length = u16(directory, at + 32);
    if (!fits(directory, at + central_size, name_length + extra_length + comment_length))
      return fail(damaged);
    // The 32-bit sizes and the offset are provisional: one that reads 0xFFFFFFFF is replaced from
    // the extra field just below.
    zip_entry entry{
        .name = std::string(directory.substr(at + central_size, name_length)),
        .method = u16(directory, at + 10),
        .encrypted = (u16(directory, at + 8) & 1) != 0,
        .crc32 = u32(directory, at + 16),
        .compressed_size = u32(directory, at + 20),
        .size = u32(directory, at + 24),
        .local_header_offset = u32(directory, at + 42),
    };
    if (!apply_zip64_extra(directory.substr(at + central_size + name_length, extra_length), entry))
      return fail(damaged);
    entries.push_back(std::move(entry));
    // The next record must start right where this one ends: with a 5-byte name, no extra field and
    // no comment, that is 51 bytes on.
    at += central_size + name_length + extra_length + comment_length;
  }
  return entries;
}

std::expected<std::string, error> read_zip_entry(std::string_view archive, const zip_entry& entry,
                                                 std::uint64_t max_size) {
  if (entry.size > max_size)
    return fail(concat("the archive entry ", entry.name, " is larger than ", max_size, " bytes"));
  if (entry.encrypted) return fail("the update archive is encrypted");
  if (entry.method != 0 && entry.method != 8) return fail("the update archive uses an unknown compression");
  std::uint64_t header = entry.local_header_offset;
  if (!fits(archive, header, local_size) || u32(archive, header) != local_signature) return fail(damaged);
  // The local header has its own name and extra field lengths, which may differ from the
  // directory's, so they are read here again. The sum cannot wrap, as the header lies within the
  // archive and at most 30 + 2 * 65535 is added.
  std::uint64_t data_at = header + local_size + u16(archive, header + 26) + u16(archive, header + 28);
  if (!fits(archive, data_at, entry.compressed_size)) return fail(damaged);
  std::string_view data = archive.substr(data_at, entry.compressed_size);

  std::string bytes;
  if (entry.method == 0) {
    // Stored data is the file itself, so the two declared sizes must agree.
    if (entry.compressed_size != entry.size) return fail(damaged);
    bytes = std::string(data);
  } else {
    auto inflated = inflate_raw(data, entry.size);
    if (!inflated) return std::unexpected(inflated.error());
    bytes = std::move(*inflated);
  }
  // zlib's crc32 takes lengths its counters hold; feed it in pieces of a gibibyte.
  uLong crc = crc32(0, nullptr, 0);
  for (std::size_t done = 0; done < bytes.size();) {
    std::size_t now = std::min<std::size_t>(bytes.size() - done, std::size_t{1} << 30);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + done), static_cast<uInt>(now));
    done += now;
  }
  // The sum runs over the finished bytes, so stored and inflated entries pass the same check.
  if (crc != entry.crc32) return fail(damaged);
  return bytes;
}

} // namespace zarim::shell::updater
