#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarim::shell::updater {

enum class installer_kind {
  /// Debian package.
  deb,
  /// RPM package.
  rpm,
  /// AppImage.
  appimage,
  /// Windows Installer package.
  msi,
  /// NSIS installer.
  nsis,
};

std::string_view name(installer_kind kind);

// Reads a 27-byte installer-kind marker; none when it names no kind or is not a marker.
std::optional<installer_kind> read_installer_kind_marker(std::string_view marker);

// The kind named by this executable's own marker, which packaging overwrites in place.
std::optional<installer_kind> packaged_installer_kind();

// The build's operating system and architecture as endpoints and release records name them.
struct platform {
  std::string os;
  std::string arch;
  std::optional<installer_kind> kind;
};

platform this_platform();

// "{{bundle_type}}": the kind's name, or "unknown".
std::string bundle_type(const platform& p);

// Keys tried in a release record's `platforms`: "{os}-{arch}-{kind}" (with a kind), then
// "{os}-{arch}"; a target from the page is the only key.
std::vector<std::string> platform_keys(const platform& p, const std::optional<std::string>& target);

} // namespace zarim::shell::updater
