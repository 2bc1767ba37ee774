#include "shell/win/own_program.hpp"

#include "shell/win/win32_error.hpp"

#include <windows.h>

#include <string>

namespace zarim::shell::win {

// The path is cut to the buffer when it does not fit: a buffer it fills is tried again twice as large.
std::expected<std::filesystem::path, error> own_program_path() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return std::unexpected(from_win32(GetLastError()));
    if (n < path.size()) {
      path.resize(n);
      return std::filesystem::path(path);
    }
    path.resize(path.size() * 2);
  }
}

} // namespace zarim::shell::win
