/*
 * Passes the program's requests to the Windows shell: it finds the downloads folder, opens a URI
 * with its registered handler and shows a file selected in Explorer.
 */
#include "shell/plugins.hpp"
#include "shell/win/wide.hpp"
#include "shell/win/win32_error.hpp"

#include <windows.h>

#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

namespace zarim::shell::platform {

std::filesystem::path downloads_folder() {
  wchar_t* path = nullptr;
  std::filesystem::path folder;
  // A failed lookup leaves the folder empty. The path's memory is freed in either case, as the API
  // requires.
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Downloads, 0, nullptr, &path))) folder = path;
  CoTaskMemFree(path);
  return folder;
}

std::expected<void, error> open_uri(const std::string& uri) {
  std::wstring target = win::widen(uri);
  auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecuteW reports success by a value above 32; the handle it returns is not a real one.
  if (result <= 32) return std::unexpected(from_win32(GetLastError()));
  return {};
}

std::expected<void, error> reveal_in_file_manager(const std::filesystem::path& path) {
  // The quotes keep a path with spaces or commas in one piece.
  std::wstring parameters = L"/select,\"" + path.wstring() + L"\"";
  auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", L"explorer.exe", parameters.c_str(), nullptr, SW_SHOWNORMAL));
  if (result <= 32) return std::unexpected(from_win32(GetLastError()));
  return {};
}

} // namespace zarim::shell::platform
