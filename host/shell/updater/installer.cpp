/*
 * Recognises a downloaded update by its leading bytes and returns the installer in it. A bare
 * program or package is passed on whole under a fixed name; a zip archive is searched through its
 * directory, and only the chosen entry is unpacked.
 */
#include "shell/updater/installer.hpp"

#include "shell/download_names.hpp"
#include "shell/updater/failure.hpp"
#include "shell/updater/zip_reader.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace zarim::shell::updater {
namespace {

constexpr std::string_view not_found = "binary for the current target not found in the archive";

bool is_zip(std::string_view bytes) {
  constexpr std::array<std::string_view, 3> heads = {"PK\x03\x04", "PK\x05\x06", "PK\x07\x08"};
  for (auto head : heads)
    if (bytes.starts_with(head)) return true;
  return bytes.size() >= 8 && bytes.starts_with("PK00PK\x03\x04");
}

// An entry of the archive's top level, not in a sub-folder.
bool top_level(std::string_view name) {
  // Backslash and colon are refused along with the slash because Windows gives them a meaning in
  // paths, as in "C:setup.exe".
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos;
}

bool has_control_character(std::string_view name) {
  return std::ranges::any_of(name, [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

std::expected<installer_file, error> from_zip(std::string_view bytes) {
  auto entries = read_zip_directory(bytes);
  if (!entries) return std::unexpected(entries.error());
  for (const zip_entry& entry : *entries) {
    std::string_view name = entry.name;
    package_kind kind;
    // The suffix is compared with case, so "SETUP.EXE" is passed over.
    if (name.ends_with(".exe"))
      kind = package_kind::nsis;
    else if (name.ends_with(".msi"))
      kind = package_kind::msi;
    else
      continue;
    // Four characters mean a bare ".exe" or ".msi" with no name before it. Such entries and those
    // in folders are skipped; from here on a problem with an entry fails the whole archive instead
    // of moving to the next.
    if (!top_level(name) || name.size() == 4) continue;

    if (has_control_character(name) || windows_device_name(name))
      return fail("the installer in the archive has a name Windows cannot use");
    // The size comes from the directory, so an empty entry is refused before it is unpacked.
    if (entry.size == 0) return fail("the installer in the archive is empty");
    auto content = read_zip_entry(bytes, entry, max_update_bytes);
    if (!content) return std::unexpected(content.error());
    return installer_file{kind, entry.name, std::move(*content)};
  }
  return fail(not_found);
}

} // namespace

std::expected<installer_file, error> select_installer(std::string download) {
  // The download was taken by value, so a bare installer is moved into the result without copying
  // its bytes.
  if (download.starts_with("MZ"))
    return installer_file{package_kind::nsis, "installer.exe", std::move(download)};
  if (download.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
    return installer_file{package_kind::msi, "installer.msi", std::move(download)};
  if (is_zip(download)) return from_zip(download);
  return fail("invalid updater binary format");
}

} // namespace zarim::shell::updater
