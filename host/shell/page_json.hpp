#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

namespace zarim::shell {

// String values from this many bytes of JSON text up are read by `read_page_json`'s own scan.
inline constexpr std::size_t long_string_from = 4096;

// The page's JSON text as a value, discarded when it is not valid JSON: what
// `nlohmann::json::parse(text, nullptr, false)` gives, read faster when the text holds long
// strings (a message body, an event's payload), which the library's lexer takes a character at a
// time. Each long string value is decoded by a scan that copies the runs between escapes, a short
// stand-in takes its place in the text the library reads, and the decoded string is put back
// where the stand-in stands.
nlohmann::json read_page_json(std::string_view text);

} // namespace zarim::shell
