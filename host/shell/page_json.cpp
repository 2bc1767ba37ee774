#include "shell/page_json.hpp"

#include "shell/utf.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace zarim::shell {
namespace {

// A stand-in is the string "\u0001" followed by its index. JSON text cannot hold a raw U+0001
// inside a string, so when the text has no "\u0001" escape either, no string of its own starts
// with that character.
constexpr char stand_in_mark = '\x01';
constexpr std::string_view stand_in_escape = "\\u0001";

// The value of the four hex digits `s` starts with.
std::optional<unsigned> hex4(std::string_view s) {
  constexpr std::string_view digits = "0123456789abcdef0123456789ABCDEF";
  if (s.size() < 4) return std::nullopt;
  unsigned v = 0;
  for (const char c : s.substr(0, 4)) {
    const std::size_t at = digits.find(c);
    if (at == std::string_view::npos) return std::nullopt;
    v = v * 16 + static_cast<unsigned>(at % 16);
  }
  return v;
}

// The character a one-letter escape such as \n stands for.
std::optional<char> one_letter_escape(char letter) {
  constexpr std::string_view letters = "\"\\/bfnrt";
  constexpr std::string_view stands_for = "\"\\/\b\f\n\r\t";
  const std::size_t at = letters.find(letter);
  if (at == std::string_view::npos) return std::nullopt;
  return stands_for[at];
}

// The end of the string token whose opening quote is at `open`: the index of its closing quote,
// or npos when the text ends first.
std::size_t closing_quote(std::string_view text, std::size_t open) {
  for (std::size_t at = open + 1; at < text.size(); ++at) {
    const void* found = std::memchr(text.data() + at, '"', text.size() - at);
    if (!found) return std::string_view::npos;
    at = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
    std::size_t backslashes = 0;
    while (text[at - 1 - backslashes] == '\\')
      ++backslashes;
    if (backslashes % 2 == 0) return at;
  }
  return std::string_view::npos;
}

// Whether `run` holds a raw control character (a byte below 0x20), read eight bytes at a time.
// The word test sets a byte's high bit when subtracting 0x20 borrows from a byte whose own high
// bit is clear; a borrow between bytes only ever starts at such a byte, so any set bit means one.
bool has_control_character(std::string_view run) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  constexpr std::uint64_t high_bits = 0x8080808080808080;
  std::size_t at = 0;
  for (std::uint64_t eight = 0; run.size() - at >= sizeof eight; at += sizeof eight) {
    std::memcpy(&eight, run.data() + at, sizeof eight);
    if (((eight - ones * 0x20) & ~eight & high_bits) != 0) return true;
  }
  return std::any_of(run.begin() + static_cast<std::ptrdiff_t>(at), run.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// The value of a string token's inside (between its quotes), as the library would read it:
// nothing for a raw control character, a bad escape, an unpaired surrogate or bytes that are not
// UTF-8.
std::optional<std::string> decode_string(std::string_view inside) {
  std::string out;
  out.reserve(inside.size());
  while (!inside.empty()) {
    const std::size_t escape = inside.find('\\');
    const std::string_view run = inside.substr(0, escape);
    if (has_control_character(run)) return std::nullopt;
    out += run;
    if (escape == std::string_view::npos) break;
    inside.remove_prefix(escape + 1);
    if (inside.empty()) return std::nullopt;
    const char kind = inside.front();
    inside.remove_prefix(1);
    if (kind != 'u') {
      const auto c = one_letter_escape(kind);
      if (!c) return std::nullopt;
      out += *c;
      continue;
    }
    auto unit = hex4(inside);
    if (!unit) return std::nullopt;
    inside.remove_prefix(4);
    char32_t cp = *unit;
    if (cp >= 0xDC00 && cp <= 0xDFFF) return std::nullopt;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (!inside.starts_with("\\u")) return std::nullopt;
      auto low = hex4(inside.substr(2));
      if (!low || *low < 0xDC00 || *low > 0xDFFF) return std::nullopt;
      inside.remove_prefix(6);
      cp = 0x10000 + ((cp - 0xD800) << 10) + (*low - 0xDC00);
    }
    append_utf8(out, cp);
  }
  if (!is_utf8(out)) return std::nullopt;
  return out;
}

// Whether the token that closed at `close` is an object's key: a colon follows it.
bool is_key(std::string_view text, std::size_t close) {
  const std::size_t next = text.find_first_not_of(" \t\r\n", close + 1);
  return next != std::string_view::npos && text[next] == ':';
}

// Puts each long string back where its stand-in stands. The walk keeps a stack of its own: a
// page's text may nest deeper than the thread's stack would hold.
void put_back(nlohmann::json& root, std::vector<std::string>& lifted) {
  std::vector<nlohmann::json*> pending{&root};
  while (!pending.empty()) {
    nlohmann::json& value = *pending.back();
    pending.pop_back();
    if (value.is_structured()) {
      for (auto& item : value)
        pending.push_back(&item);
      continue;
    }
    if (!value.is_string()) continue;
    const auto& s = value.get_ref<const std::string&>();
    if (s.empty() || s.front() != stand_in_mark) continue;
    std::size_t index = 0;
    std::from_chars(s.data() + 1, s.data() + s.size(), index);
    value = std::move(lifted.at(index));
  }
}

nlohmann::json library_read(std::string_view text) { return nlohmann::json::parse(text, nullptr, false); }

} // namespace

nlohmann::json read_page_json(std::string_view text) {
  if (text.size() < long_string_from || text.find(stand_in_escape) != std::string_view::npos)
    return library_read(text);
  std::string shortened;
  std::vector<std::string> lifted;
  std::size_t copied = 0;
  for (std::size_t open = text.find('"'); open != std::string_view::npos; open = text.find('"', open)) {
    const std::size_t close = closing_quote(text, open);
    if (close == std::string_view::npos) return library_read(text);
    if (close - open - 1 < long_string_from || is_key(text, close)) {
      open = close + 1;
      continue;
    }
    auto decoded = decode_string(text.substr(open + 1, close - open - 1));
    if (!decoded) return library_read(text);
    shortened.append(text.substr(copied, open - copied));
    shortened += "\"\\u0001";
    shortened += std::to_string(lifted.size());
    shortened += '"';
    lifted.push_back(std::move(*decoded));
    copied = open = close + 1;
  }
  if (lifted.empty()) return library_read(text);
  shortened.append(text.substr(copied));
  nlohmann::json value = library_read(shortened);
  if (!value.is_discarded()) put_back(value, lifted);
  return value;
}

} // namespace zarim::shell
