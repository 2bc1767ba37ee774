#pragma once

#include "shell/error.hpp"

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace zarim::shell::updater {

enum class package_kind {
  /// An NSIS installer program (".exe").
  nsis,
  /// A Windows Installer package (".msi").
  msi,
};

// The most an update may hold: a larger download, or an archive entry declared larger, is
// refused before anything is allocated for it.
inline constexpr std::uint64_t max_update_bytes = std::uint64_t{1} << 30;
inline constexpr std::string_view too_large = "the update is larger than the limit of 1 GiB";

// The installer to hand over: its kind, a file name for it, and its bytes.
struct installer_file {
  package_kind kind;
  std::string file_name;
  std::string bytes;
};

// Picks the installer out of a verified download by its first bytes: an NSIS program, a Windows
// Installer package, or a zip archive holding one (its first top-level ".exe" or ".msi"; an entry
// that is empty, larger than `max_update_bytes` or named in a way Windows cannot use fails).
std::expected<installer_file, error> select_installer(std::string download);

} // namespace zarim::shell::updater
