/*
 * Pins down the strictness of the conversions between UTF-8 and UTF-16: malformed input gives no
 * result instead of a replacement character. The tables cover each direction with valid and broken
 * input, and the last test sends one text through both.
 */
#include "shell/utf.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using bytes = std::vector<unsigned char>;

TEST(Utf16Decoding, IsStrict) {
  struct decoding {
    const char* what;
    bytes input;
    std::optional<std::string> expected;
  };
  // Input is little-endian bytes. The pair 3D D8 00 DE is D83D DE00, so 0x10000 + (0x3D << 10) +
  // 0x200 = U+1F600. Empty input succeeds with an empty string, which is not the same as nullopt.
  const decoding cases[] = {
      {"empty", {}, ""},
      {"ascii", {'h', 0, 'i', 0}, "hi"},
      {"two-byte and three-byte", {0xE9, 0x00, 0xAC, 0x20}, "\xC3\xA9\xE2\x82\xAC"},
      {"pair", {0x3D, 0xD8, 0x00, 0xDE}, "\xF0\x9F\x98\x80"},
      {"nul kept", {'a', 0, 0, 0, 'b', 0}, std::string("a\0b", 3)},
      {"odd byte count", {'h', 0, 'i'}, std::nullopt},
      {"lone high surrogate at end", {'a', 0, 0x3D, 0xD8}, std::nullopt},
      {"high surrogate before a letter", {0x3D, 0xD8, 'a', 0}, std::nullopt},
      {"lone low surrogate", {0x00, 0xDE, 'a', 0}, std::nullopt},
      {"reversed pair", {0x00, 0xDE, 0x3D, 0xD8}, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(zarim::shell::utf16le_to_utf8(c.input), c.expected) << c.what;
}

TEST(Utf8Checking, RefusesWhatIsNotStrictUtf8) {
  struct check {
    const char* what;
    std::string input;
    bool valid;
  };
  // Several rows put the critical byte after a long ASCII run or across an offset divisible by
  // eight, where code that checks eight bytes at a time could slip. Literals are split after some
  // escapes because a hex escape would swallow the letters a to f that follow.
  const check cases[] = {
      {"ascii and nul", std::string("a\0b", 3), true},
      {"highest code point", "\xF4\x8F\xBF\xBF", true},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"overlong slash", "\xC0\xAF", false},
      {"overlong three-byte", "\xE0\x80\xAF", false},
      {"encoded surrogate", "\xED\xA0\x80", false},
      {"truncated", "\xE2\x82", false},
      {"stray continuation", "\x80", false},
      {"bad continuation", "\xC3\x28", false},
      {"long ascii runs around a character", "abcdefghijklmno\xC3\xA9pqrstuvwxyz0123", true},
      {"character across an eight-byte step",
       "abcdefg\xE2\x82\xAC"
       "abcdefgh",
       true},
      {"bad byte after a long ascii run",
       "abcdefghijklmnop\xFF"
       "abcdefgh",
       false},
      {"truncated after a long ascii run", "abcdefghijklmnop\xE2\x82", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zarim::shell::is_utf8(c.input), c.valid) << c.what;
    // The converter must accept exactly what the checker accepts.
    EXPECT_EQ(zarim::shell::to_utf16(c.input).has_value(), c.valid) << c.what;
  }
}

TEST(Utf16Encoding, CountsAndEncodesCharactersOutsideTheBmpAsPairs) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  // Characters of 1, 2, 3 and 4 bytes take 1 + 1 + 1 + 2 = 5 units.
  EXPECT_EQ(zarim::shell::utf16_length(text), 5u);
  auto units = zarim::shell::to_utf16(text);
  ASSERT_TRUE(units.has_value());
  EXPECT_EQ(std::u16string(units->begin(), units->end()), u"a\u00E9\u20AC\U0001F600");

  bytes le;
  // Low byte first, the order utf16le_to_utf8 reads.
  for (char16_t u : *units)
    le.push_back(u & 0xFF), le.push_back(u >> 8);
  EXPECT_EQ(zarim::shell::utf16le_to_utf8(le), text);
}

} // namespace
