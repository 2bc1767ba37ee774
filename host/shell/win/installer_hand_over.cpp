/*
 * Hands the update over to its installer: the bytes are written to a folder new to this run, the
 * command for the installer's kind is built from that path, this program's own arguments and the
 * system root, and the shell starts it. The process then ends at once, without destructors or exit
 * handlers, so hand_over returns only when the file could not be written.
 */
#include "shell/updater/hand_over.hpp"

#include "shell/handle.hpp"
#include "shell/updater/failure.hpp"
#include "shell/updater/installer_command.hpp"
#include "shell/win/wide.hpp"

#include <windows.h>

#include <shellapi.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace zarim::shell::updater {
namespace {

void free_argv(LPWSTR* argv) { LocalFree(static_cast<HLOCAL>(argv)); }
using argv_ptr = handle<LPWSTR*, free_argv>;

std::vector<std::string> own_arguments() {
  int count = 0;
  argv_ptr argv{CommandLineToArgvW(GetCommandLineW(), &count)};
  std::vector<std::string> out;
  // Argument 0 is the program itself and is left out. If the command line cannot be split, the
  // list is empty.
  for (int i = 1; argv && i < count; ++i)
    out.push_back(win::narrow(argv.get()[i]));
  return out;
}

std::optional<std::string> system_root() {
  // Without a buffer the call gives the length including the terminator, the second call the
  // length without it, so the resize drops the terminator.
  DWORD size = GetEnvironmentVariableW(L"SYSTEMROOT", nullptr, 0);
  if (size == 0) return std::nullopt;
  std::wstring value(size, L'\0');
  value.resize(GetEnvironmentVariableW(L"SYSTEMROOT", value.data(), size));
  return win::narrow(value);
}

// A folder of our own under the temporary folder, new for this hand-over.
std::expected<std::filesystem::path, error> new_temp_folder() {
  std::error_code ec;
  auto base = std::filesystem::temp_directory_path(ec);
  if (ec) return std::unexpected(error{ec.message(), ec.value()});
  for (unsigned attempt = 0;; ++attempt) {
    auto folder =
        base / ("zarim-update-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt));
    // For a folder that exists already this gives false and no error, and the next number is
    // tried; a folder left by an earlier process with the same id is not reused.
    if (std::filesystem::create_directory(folder, ec)) return folder;
    if (ec) return std::unexpected(error{ec.message(), ec.value()});
  }
}

std::expected<std::filesystem::path, error> write_installer(const installer_file& file) {
  auto folder = new_temp_folder();
  if (!folder) return std::unexpected(folder.error());
  auto path = *folder / win::widen(file.file_name);
  std::ofstream out(path, std::ios::binary);
  out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
  // Closing flushes the last bytes, so a full disk shows in the check below; it also frees the
  // file before it is started.
  out.close();
  if (!out) return fail("could not write " + win::narrow(path.wstring()));
  return path;
}

} // namespace

error hand_over(const installer_file& file, const config& cfg) {
  auto path = write_installer(file);
  if (!path) return path.error();
  auto command =
      make_installer_command(file.kind, cfg, {win::narrow(path->wstring()), own_arguments(), system_root()});
  ShellExecuteW(nullptr, L"open", win::widen(command.program).c_str(), win::widen(command.parameters).c_str(),
                nullptr, SW_SHOW);
  std::_Exit(0);
}

} // namespace zarim::shell::updater
