#pragma once

#include "shell/secret_memory.hpp"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zarim::shell {

// Strict UTF-8 check: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_utf8(std::string_view text) noexcept;

// Number of UTF-16 code units of valid UTF-8 `text` (a character outside the BMP counts two).
std::size_t utf16_length(std::string_view text) noexcept;

// Appends code point `cp` (not a surrogate, at most U+10FFFF) to `out` as UTF-8.
void append_utf8(std::string& out, char32_t cp);

// The code points of UTF-8 `text`; nothing when it is not valid UTF-8.
std::optional<std::u32string> to_code_points(std::string_view text);

// UTF-8 to UTF-16 code units; nothing when `text` is not valid UTF-8.
std::optional<secret_u16> to_utf16(std::string_view text);

// UTF-16 little-endian bytes to UTF-8; nothing for an odd byte count or an unpaired surrogate.
// The result is allocated once at its final size, so no partial copy is left behind.
std::optional<std::string> utf16le_to_utf8(std::span<const unsigned char> bytes);

// A UTF-8 text as a path, on Windows too (where a narrow text would be read in the ANSI code page).
std::filesystem::path utf8_path(std::string_view text);
// A path as UTF-8 text, on Windows too.
std::string path_utf8(const std::filesystem::path& path);

} // namespace zarim::shell
