#pragma once

#include <string>
#include <string_view>

namespace zarim::shell::win {

// UTF-8 to UTF-16 and back, as the wide Windows functions want their texts.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

} // namespace zarim::shell::win
