#pragma once

#include "shell/utf.hpp"

#include <string>
#include <string_view>

namespace zarim::shell {

// UTF-8 text as a Windows wide string; empty when `text` is not valid UTF-8.
inline std::wstring wide(std::string_view text) {
  auto units = to_utf16(text).value_or(secret_u16{});
  return std::wstring(units.begin(), units.end());
}

} // namespace zarim::shell
