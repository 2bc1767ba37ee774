/*
 * Turns a Windows error code into an `error` carrying the system's own wording, or the bare number
 * when the system has none, so the message is never empty.
 */
#include "shell/win/win32_error.hpp"

#include "shell/utf.hpp"

#include <windows.h>

#include <string>

namespace zarim::shell {

error from_win32(std::uint32_t code) {
  wchar_t* text = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the function stores a buffer of its own in `text`, hence
  // the cast of the pointer's address and the LocalFree below.
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                          FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message;
  if (length != 0) {
    auto bytes = reinterpret_cast<const unsigned char*>(text);
    // `length` counts UTF-16 units, so 10 of them are 20 bytes.
    message = utf16le_to_utf8({bytes, length * sizeof(wchar_t)}).value_or("");
    LocalFree(text);
  }
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
    message.pop_back();
  if (message.empty()) message = "Windows error code " + std::to_string(code);
  return {std::move(message), static_cast<long>(code)};
}

} // namespace zarim::shell
