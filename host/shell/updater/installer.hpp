#pragma once

#include "shell/error.hpp"

#include <expected>
#include <string>

namespace zarim::shell::updater {

enum class package_kind {
  /// An NSIS installer program (".exe").
  nsis,
  /// A Windows Installer package (".msi").
  msi,
};

// The installer to hand over: its kind, a file name for it, and its bytes.
struct installer_file {
  package_kind kind;
  std::string file_name;
  std::string bytes;
};

// Picks the installer out of a verified download by its first bytes: an NSIS program, a Windows
// Installer package, or a zip archive holding one (its first top-level ".exe" or ".msi").
std::expected<installer_file, error> select_installer(std::string download);

} // namespace zarim::shell::updater
