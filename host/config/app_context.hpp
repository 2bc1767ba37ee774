#pragma once

#include "shell/context.hpp"

#include <string>
#include <string_view>

namespace zarim::config {

// The application's name as the user reads it.
inline constexpr std::string_view product_name = "Zarim";

// The values the build sets; everything else in the context is constant.
struct build_settings {
  /// The backend's https origin, "https://" and a host (with an optional port).
  std::string backend_origin;
  /// Base64 of the updater's minisign public-key file.
  std::string updater_pubkey;
  /// PEM certificate the web views accept for the backend's host; empty: the system's trust only.
  std::string backend_certificate = {};
};

// The settings this executable was built with.
build_settings compiled_settings();

// The main window's record.
shell::WindowConfig main_window();

// The configured content security policy for a backend host.
std::string content_security_policy(std::string_view backend_host);

// Assembles the application context around the embedded front-end. Throws on a malformed
// compiled-in value (a fault of the build, never of the user's machine).
shell::AppContext build_context(const shell::AssetTable& assets,
                                const build_settings& settings = compiled_settings());

} // namespace zarim::config
