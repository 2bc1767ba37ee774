#pragma once

#include "shell/access.hpp"
#include "shell/assets.hpp"
#include "shell/error.hpp"
#include "shell/semver.hpp"
#include "shell/url.hpp"
#include "shell/window_config.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zarim::shell {

struct SecurityConfig {
  std::optional<std::string> csp;
  std::optional<std::string> dev_csp;
  bool freeze_prototype = false;
  /// When set, the shell serves pages with the configured policy unchanged.
  bool disable_policy_completion = false;
  bool asset_protocol_enabled = false;
  std::vector<std::string> asset_protocol_scope;
  std::vector<std::string> capabilities;
  /// Remote origins whose answers the pages read without the web view's cross-origin checks: the
  /// backend, which the policy admits and which answers every origin. This spares the preflight
  /// the web view would otherwise send before the first call to each of its addresses.
  std::vector<url> cors_exempt_origins;
};

struct AppSection {
  std::vector<WindowConfig> windows;
  SecurityConfig security;
  bool with_global_script = false;
};

struct BuildConfig {
  url dev_url;
  std::string frontend_dist;
  bool remove_unused_commands = false;
};

struct WindowsInstaller {
  std::string webview_install_mode;
  bool silent = true;
  bool allow_downgrades = true;
};

struct BundleConfig {
  bool active = true;
  std::string targets = "all";
  std::vector<std::string> icons;
  std::vector<std::string> external_bin;
  bool create_updater_artifacts = false;
  bool use_local_tools_dir = false;
  WindowsInstaller windows;
};

struct AppConfig {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::optional<std::string> main_binary_name;
  std::optional<std::string> schema;
  AppSection app;
  BuildConfig build;
  BundleConfig bundle;
  /// Plug-in name -> its settings, in the order written.
  nlohmann::ordered_json plugins = nlohmann::ordered_json::object();
};

struct PackageInfo {
  std::string name;
  semver version;
  std::string authors;
  std::string description;
  std::string package_name;
};

// 32-bit RGBA pixels, rows from the top.
struct WindowIcon {
  std::span<const std::uint8_t> rgba;
  std::uint32_t width = 0, height = 0;
};

// A certificate the web views accept for one host besides the system's trust store.
struct TrustedCertificate {
  /// The host name, without a port.
  std::string host;
  /// The certificate in PEM.
  std::string pem;
};

// Everything the shell needs to know about this application. Built once, then read-only.
struct AppContext {
  AppConfig config;
  PackageInfo package_info;
  WindowIcon default_window_icon;
  AccessList access;
  AssetProvider assets;
  /// Set only by builds against a backend with a certificate of its own (the stand-in).
  std::optional<TrustedCertificate> backend_certificate;
};

} // namespace zarim::shell
