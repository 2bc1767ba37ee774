#include "shell/updater/installer.hpp"

#include "shell/handle.hpp"
#include "shell/updater/failure.hpp"

#include <zip.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace zarim::shell::updater {
namespace {

using zip_ptr = handle<zip_t*, zip_discard>;
using zip_file_ptr = handle<zip_file_t*, zip_fclose>;

constexpr std::string_view not_found = "binary for the current target not found in the archive";

bool is_zip(std::string_view bytes) {
  constexpr std::array<std::string_view, 3> heads = {"PK\x03\x04", "PK\x05\x06", "PK\x07\x08"};
  for (auto head : heads)
    if (bytes.starts_with(head)) return true;
  return bytes.size() >= 8 && bytes.starts_with("PK00PK\x03\x04");
}

// The names Windows keeps for devices, with or without an extension ("CON", "con.exe", "COM1.msi").
bool device_name(std::string_view name) {
  std::string stem(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ')
    stem.pop_back();
  std::ranges::transform(stem, stem.begin(),
                         [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  for (std::string_view reserved : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (stem == reserved) return true;
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' &&
         stem[3] <= '9';
}

// A top-level entry name that is safe as a file name of its own on every platform.
bool plain_file_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\:*?\"<>|") == std::string_view::npos &&
         std::ranges::none_of(name, [](unsigned char c) { return c < 0x20 || c == 0x7f; }) &&
         !device_name(name);
}

// The entry's bytes, read in pieces: the archive's declared size is checked, never trusted for
// an allocation.
std::expected<std::string, error> read_entry(zip_t* archive, zip_uint64_t index, zip_uint64_t declared) {
  zip_file_ptr file{zip_fopen_index(archive, index, 0)};
  if (!file) return fail(zip_strerror(archive));
  std::string content;
  std::array<char, 64 * 1024> piece;
  for (;;) {
    zip_int64_t read = zip_fread(file.get(), piece.data(), piece.size());
    if (read < 0) return fail(zip_file_strerror(file.get()));
    if (read == 0) break;
    if (content.size() + static_cast<std::size_t>(read) > declared)
      return fail("the archive entry is longer than declared");
    content.append(piece.data(), static_cast<std::size_t>(read));
  }
  if (content.size() != declared) return fail("the archive entry is shorter than declared");
  return content;
}

std::expected<installer_file, error> from_zip(const std::string& bytes) {
  zip_error_t open_error;
  zip_error_init(&open_error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &open_error);
  if (!source) return fail(zip_error_strerror(&open_error));
  zip_ptr archive{zip_open_from_source(source, ZIP_RDONLY, &open_error)};
  if (!archive) {
    zip_source_free(source);
    std::string message = zip_error_strerror(&open_error);
    zip_error_fini(&open_error);
    return fail(message);
  }
  zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < entries; ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE))
      continue;
    std::string_view name = stat.name;
    package_kind kind;
    if (name.ends_with(".exe"))
      kind = package_kind::nsis;
    else if (name.ends_with(".msi"))
      kind = package_kind::msi;
    else
      continue;
    if (!plain_file_name(name) || name.size() == 4 || stat.size == 0) continue;
    if (stat.size > max_update_bytes) return fail(too_large);

    auto content = read_entry(archive.get(), static_cast<zip_uint64_t>(i), stat.size);
    if (!content) return std::unexpected(std::move(content.error()));
    return installer_file{kind, std::string(name), std::move(*content)};
  }
  return fail(not_found);
}

} // namespace

std::expected<installer_file, error> select_installer(std::string download) {
  if (download.starts_with("MZ"))
    return installer_file{package_kind::nsis, "installer.exe", std::move(download)};
  if (download.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
    return installer_file{package_kind::msi, "installer.msi", std::move(download)};
  if (is_zip(download)) return from_zip(download);
  return fail("invalid updater binary format");
}

} // namespace zarim::shell::updater
