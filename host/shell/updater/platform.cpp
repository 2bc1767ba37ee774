/*
 * Works out the platform and package kind of the running executable and turns them into lookup
 * keys for release records. The kind comes from a fixed-size text marker inside the executable,
 * copied out and parsed at run time, while the operating system is chosen at compile time. Marker,
 * kind list and name() must agree, since a kind is recognised by comparing the marker's value with
 * each listed name.
 */
#include "shell/updater/platform.hpp"

#include <array>

namespace zarim::shell::updater {
namespace {

constexpr std::string_view marker_prefix = "ZARIM_PACKAGE_KIND=";
constexpr std::size_t marker_size = 27;
// The marker reader searches this list, so a new kind needs an entry here as well as a case in
// name().
constexpr std::array kinds = {installer_kind::deb, installer_kind::rpm, installer_kind::appimage,
                              installer_kind::msi, installer_kind::nsis};

#ifdef _WIN32
#define ZARIM_MARKER_KIND "nsis____"
#else
#define ZARIM_MARKER_KIND "none____"
#endif

// Packaging finds this text in the executable and overwrites the kind in place; `volatile` keeps
// the compiler from folding the build's value into the readers.
[[gnu::used]] volatile char installer_kind_marker[marker_size + 1] = "ZARIM_PACKAGE_KIND=" ZARIM_MARKER_KIND;
// 19 prefix characters, 8 for the kind and the closing NUL fill all 28 bytes; a shorter literal
// would still compile and leave zero bytes at the end.
static_assert(sizeof("ZARIM_PACKAGE_KIND=" ZARIM_MARKER_KIND) == marker_size + 1);

} // namespace

std::string_view name(installer_kind kind) {
  switch (kind) {
  case installer_kind::deb:
    return "deb";
  case installer_kind::rpm:
    return "rpm";
  case installer_kind::appimage:
    return "appimage";
  case installer_kind::msi:
    return "msi";
  case installer_kind::nsis:
    return "nsis";
  }
  return "unknown";
}

std::optional<installer_kind> read_installer_kind_marker(std::string_view marker) {
  if (marker.size() != marker_size || !marker.starts_with(marker_prefix)) return std::nullopt;
  std::string_view value = marker.substr(marker_prefix.size());
  // Underscores pad the value: "deb_____" gives "deb", and "none____" gives "none", which matches
  // no kind. "appimage" fills all eight characters, so find returns npos and the whole value
  // stays.
  value = value.substr(0, value.find('_'));
  for (installer_kind kind : kinds)
    if (value == name(kind)) return kind;
  return std::nullopt;
}

std::optional<installer_kind> packaged_installer_kind() {
  std::string marker(marker_size, '\0');
  for (std::size_t i = 0; i < marker_size; ++i)
    marker[i] = installer_kind_marker[i];
  return read_installer_kind_marker(marker);
}

platform this_platform() {
#ifdef _WIN32
  std::string os = "windows";
#else
  std::string os = "linux";
#endif
  return {std::move(os), "x86_64", packaged_installer_kind()};
}

std::string bundle_type(const platform& p) { return p.kind ? std::string(name(*p.kind)) : "unknown"; }

std::vector<std::string> platform_keys(const platform& p, const std::optional<std::string>& target) {
  if (target) return {*target};
  std::vector<std::string> keys;
  if (p.kind) keys.push_back(p.os + "-" + p.arch + "-" + std::string(name(*p.kind)));
  keys.push_back(p.os + "-" + p.arch);
  return keys;
}

} // namespace zarim::shell::updater
