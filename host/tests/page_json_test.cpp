/*
 * Holds read_page_json to the library's own parser: for the same text both must give the same
 * value or both must refuse. Nearly all inputs contain a filler string of the threshold length, so
 * that they reach the handling of long strings. The last two tests check a long payload and very
 * deep nesting directly, without that comparison.
 */
#include "shell/page_json.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using zarim::shell::long_string_from;
using zarim::shell::read_page_json;

// Has exactly the threshold length, so a string built around it is never shorter than
// long_string_from.
const std::string filler(long_string_from, 'x');

// What the library reads from the same text: the value to match, or nothing when it refuses.
void expect_as_library(const std::string& text, const char* what) {
  const nlohmann::json mine = read_page_json(text);
  // The last argument turns exceptions off: text that is not JSON gives a discarded value instead
  // of a throw.
  const nlohmann::json theirs = nlohmann::json::parse(text, nullptr, false);
  // Refusals are compared first because two discarded values do not compare equal, so the
  // comparison below would fail even where both readers refuse.
  ASSERT_EQ(mine.is_discarded(), theirs.is_discarded()) << what;
  if (!theirs.is_discarded()) {
    EXPECT_EQ(mine, theirs) << what;
  }
}

TEST(PageJson, ReadsAsTheLibraryDoes) {
  struct reading {
    const char* what;
    std::string text;
  };
  const reading cases[] = {
      {"short text", R"({"event":"bench","payload":"hi"})"},
      {"long payload", R"({"event":"bench","payload":")" + filler + R"("})"},
      {"every escape in a long string",
       R"({"p":")" + filler + R"(\"\\\/\b\f\n\r\t\u00e9\u00E9\u20ac\ud83d\ude00 end"})"},
      {"escaped quote and backslash at the end", R"({"p":")" + filler + R"(\\\\\""})"},
      {"utf-8 bytes", "{\"p\":\"" + filler + "\xC3\xA9\xF0\x9F\x98\x80\"}"},
      {"several long strings in arrays and objects",
       R"({"a":[")" + filler + R"(",1,{"b":")" + filler + R"(2"}],"c":[null,")" + filler + R"(3"]})"},
      {"long key stays a key", R"({")" + filler + R"(" : ")" + filler + R"("})"},
      {"long top-level string", "\"" + filler + "\""},
      {"short strings beside a long one", R"(["a","",")" + filler + R"(","\u0041"])"},
      {"text that already holds the stand-in's escape", R"({"a":"\u0001","p":")" + filler + R"("})"},
      {"raw control character", "{\"p\":\"" + filler + "\x02\"}"},
      {"raw newline", "{\"p\":\"" + filler + "\n\"}"},
      {"unknown escape", R"({"p":")" + filler + R"(\x"})"},
      {"short unicode escape", R"({"p":")" + filler + R"(\u12"})"},
      {"lone high surrogate", R"({"p":")" + filler + R"(\ud83d"})"},
      {"high surrogate before a letter", R"({"p":")" + filler + R"(\ud83dA"})"},
      {"lone low surrogate", R"({"p":")" + filler + R"(\ude00"})"},
      {"bytes that are not utf-8", "{\"p\":\"" + filler + "\xC3\x28\"}"},
      {"unterminated long string", R"({"p":")" + filler},
      {"long string in a broken document", R"({"p":")" + filler + R"(" "q":1})"},
      {"trailing garbage", R"({"p":")" + filler + R"("} x)"},
  };
  for (const auto& c : cases)
    expect_as_library(c.text, c.what);
}

// Long strings are scanned a word at a time: a byte at any place in a word, and in the bytes after
// the last whole word, is read as the library reads it.
TEST(PageJson, ReadsEachByteAsTheLibraryDoesWhereverItFalls) {
  // The zero byte needs the counted constructor, since a literal would end at it. The others are
  // the last control character, the first character allowed raw, DEL, a two-byte UTF-8 character
  // and a lone continuation byte.
  const std::string bytes[] = {std::string(1, '\0'), "\x1f", "\x20", "\x7f", "\xC3\xA9", "\x80"};
  for (const std::string& b : bytes)
    for (std::size_t at : {0, 1, 6, 7, 8, 15, 16, 4095, 4096}) {
      std::string inside = filler;
      // insert throws if the position lies past the end, so the filler must have at least 4096
      // bytes. At 7 the two bytes of \xC3\xA9 take places 7 and 8, on both sides of an eight-byte
      // boundary.
      inside.insert(at, b);
      const std::string what =
          "byte " + std::to_string(static_cast<unsigned char>(b[0])) + " at " + std::to_string(at);
      expect_as_library("{\"p\":\"" + inside + "\"}", what.c_str());
    }
}

TEST(PageJson, LongStringComesBackWhole) {
  // dump writes the quotes and the line break as escapes, so the reader has to tell an escaped
  // quote from the closing one.
  const std::string payload = filler + "\"quoted\"\n";
  const nlohmann::json args = {{"event", "bench"}, {"payload", payload}, {"more", {payload, 7}}};
  const nlohmann::json read = read_page_json(args.dump());
  EXPECT_EQ(read.at("payload"), payload);
  EXPECT_EQ(read.at("more").at(0), payload);
  EXPECT_EQ(read.at("more").at(1), 7);
}

TEST(PageJson, DeeplyNestedTextIsWalkedWithoutRecursion) {
  constexpr std::size_t depth = 100000;
  const std::string text = std::string(depth, '[') + '"' + filler + '"' + std::string(depth, ']');
  const nlohmann::json read = read_page_json(text);
  ASSERT_FALSE(read.is_discarded());
  // Goes down one array a round by pointer; comparing whole values with == would recurse through
  // all 100000 levels.
  const nlohmann::json* inner = &read;
  for (std::size_t level = 0; level < depth; ++level)
    inner = &inner->at(0);
  EXPECT_EQ(*inner, filler);
}

} // namespace
