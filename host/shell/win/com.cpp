/*
 * Narrows task-memory strings to UTF-8 and copies wide text into task memory.
 */
#include "shell/win/com.hpp"

#include "shell/win/wide.hpp"

#include <cstring>

namespace zarim::shell::win {

std::string co_string::utf8() const { return narrow(view()); }

LPWSTR co_copy(std::wstring_view text) {
  // The extra unit holds the terminator, which a view need not have.
  auto* out = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
  if (!out) return nullptr;
  std::memcpy(out, text.data(), text.size() * sizeof(wchar_t));
  out[text.size()] = L'\0';
  return out;
}

} // namespace zarim::shell::win
