/*
 * Converts between UTF-8, UTF-16 and code points. Two walkers carry the work, one for UTF-8 and
 * one for UTF-16LE; each hands code points to a callback and stops at the first malformed
 * sequence, and the conversions differ in what their callback gathers. is_utf8 uses the same
 * decoder behind a faster path for ASCII. utf16_length, append_utf8 and the path functions do not
 * check their input.
 */
#include "shell/utf.hpp"

#include <cstdint>
#include <cstring>

namespace zarim::shell {
namespace {

constexpr bool is_high_surrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
constexpr bool is_low_surrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Decodes the code point at `text[i]` and advances `i`; nothing on a malformed sequence.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t extra = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    // The top bits of the lead byte tell how many bytes follow; min is the smallest code point
    // that needs this length.
    extra = 1, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, min = 0x10000;
  } else {
    return std::nullopt;
  }
  // The sequence takes extra + 1 bytes with its lead, hence <=: a three-byte sequence with two
  // bytes left is cut short.
  if (text.size() - i <= extra) return std::nullopt;
  for (std::size_t k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // C0 80 decodes to 0, below its min of 0x80, and ED A0 80 to the surrogate D800; both are
  // refused, with i left where it was.
  if (cp < min || cp > 0x10FFFF || is_high_surrogate(cp) || is_low_surrogate(cp)) return std::nullopt;
  i += extra + 1;
  return cp;
}

// On false, emit has already run for the code points before the fault, so callers must drop what
// they gathered.
template <typename Emit> bool each_code_point(std::string_view text, Emit emit) {
  for (std::size_t i = 0; i < text.size();) {
    auto cp = next_code_point(text, i);
    if (!cp) return false;
    emit(*cp);
  }
  return true;
}

std::size_t utf8_length(char32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; }

// Walks UTF-16LE `bytes`, calling `emit` per code point; false on an unpaired surrogate.
template <typename Emit> bool each_utf16_code_point(std::span<const unsigned char> bytes, Emit emit) {
  auto unit = [&](std::size_t k) { return char32_t(bytes[2 * k] | (bytes[2 * k + 1] << 8)); };
  const std::size_t units = bytes.size() / 2;
  for (std::size_t k = 0; k < units; ++k) {
    char32_t u = unit(k);
    if (is_low_surrogate(u)) return false;
    if (is_high_surrogate(u)) {
      if (k + 1 == units || !is_low_surrogate(unit(k + 1))) return false;
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The ++k also steps over the
      // second unit of the pair.
      u = 0x10000 + ((u - 0xD800) << 10) + (unit(++k) - 0xDC00);
    }
    emit(u);
  }
  return true;
}

} // namespace

bool is_utf8(std::string_view text) noexcept {
  // Runs of ASCII, the bulk of most texts, are passed eight bytes at a time.
  constexpr std::uint64_t high_bits = 0x8080808080808080;
  for (std::size_t i = 0; i < text.size();) {
    if (std::uint64_t eight = 0; text.size() - i >= sizeof eight) {
      // Copied instead of read through a cast pointer, as the text need not be aligned.
      std::memcpy(&eight, text.data() + i, sizeof eight);
      if ((eight & high_bits) == 0) {
        i += sizeof eight;
        continue;
      }
    }
    // A block with a byte outside ASCII moves on by one code point, after which eight bytes are
    // tried again.
    if (!next_code_point(text, i)) return false;
  }
  return true;
}

std::size_t utf16_length(std::string_view text) noexcept {
  std::size_t units = 0;
  for (unsigned char c : text) {
    // Every byte that is not a continuation byte starts a character and counts one; the lead of a
    // four-byte sequence counts once more, for the surrogate pair.
    if ((c & 0xC0) != 0x80) ++units;
    if ((c & 0xF8) == 0xF0) ++units;
  }
  return units;
}

std::optional<secret_u16> to_utf16(std::string_view text) {
  secret_u16 out;
  // For valid text this is the exact length, so the loop below needs no larger buffer midway.
  out.reserve(utf16_length(text));
  const bool ok = each_code_point(text, [&](char32_t cp) {
    if (cp < 0x10000) {
      out.push_back(static_cast<char16_t>(cp));
    } else {
      out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    }
  });
  if (!ok) return std::nullopt;
  return out;
}

std::optional<std::string> utf16le_to_utf8(std::span<const unsigned char> bytes) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::size_t size = 0;
  // The first pass checks and measures, the second writes. The second result needs no test,
  // because the same bytes have just passed.
  if (!each_utf16_code_point(bytes, [&](char32_t cp) { size += utf8_length(cp); })) return std::nullopt;
  std::string out;
  out.reserve(size);
  each_utf16_code_point(bytes, [&](char32_t cp) { append_utf8(out, cp); });
  return out;
}

void append_utf8(std::string& out, char32_t cp) {
  auto put = [&](unsigned v) { out.push_back(static_cast<char>(v)); };
  if (cp < 0x80) {
    put(cp);
  } else if (cp < 0x800) {
    put(0xC0 | (cp >> 6)), put(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+20AC comes out here as E2 82 AC.
    put(0xE0 | (cp >> 12)), put(0x80 | ((cp >> 6) & 0x3F)), put(0x80 | (cp & 0x3F));
  } else {
    put(0xF0 | (cp >> 18)), put(0x80 | ((cp >> 12) & 0x3F)), put(0x80 | ((cp >> 6) & 0x3F)),
        put(0x80 | (cp & 0x3F));
  }
}

std::optional<std::u32string> to_code_points(std::string_view text) {
  std::u32string out;
  if (!each_code_point(text, [&out](char32_t cp) { out.push_back(cp); })) return std::nullopt;
  return out;
}

// The char8_t string is what tells path that the text is UTF-8; the bytes themselves are not
// checked.
std::filesystem::path utf8_path(std::string_view text) { return {std::u8string(text.begin(), text.end())}; }

std::string path_utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

} // namespace zarim::shell
