#pragma once

#include "shell/updater/config.hpp"
#include "shell/updater/installer.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarim::shell::updater {

// One argument as the Windows command-line reader reads it back: in double quotes when it is empty
// or holds a blank, a tab or a "/"; inner quotes and the backslashes before them escaped.
std::string quote_windows_arg(std::string_view arg);

// What is handed to the system to start an installer.
struct installer_command {
  std::string program;
  std::string parameters; // single arguments joined by one blank each
};

struct install_context {
  std::string installer_path;             // the installer file or package as written to disk
  std::vector<std::string> own_args;      // the host's command-line arguments without its program path
  std::optional<std::string> system_root; // the SYSTEMROOT environment variable
};

// The program and parameters that start the installer in the configured mode and let it relaunch
// the host with its own arguments afterwards.
installer_command make_installer_command(package_kind kind, const config& cfg, const install_context& ctx);

} // namespace zarim::shell::updater
