/*
 * Assembles the context the application starts with from constants and the build settings.
 * build_context first cuts the host out of the backend origin; the security policy, the updater
 * endpoint and the certificate record then all use that one host, so they agree with each other. A
 * compiled-in value that does not parse throws before a context is returned.
 */
#include "config/app_context.hpp"

#include "config/access_list.hpp"
#include "config/build_settings.hpp"
#include "config/window_icon.hpp"

#include "shell/text.hpp"

#include <stdexcept>

namespace zarim::config {
namespace {

// Turns a failed result into an exception carrying its message, so build_context can parse inside
// its assignments.
template <typename T> T or_throw(std::expected<T, shell::error> value) {
  if (!value) throw std::runtime_error(value.error().message);
  return std::move(*value);
}

std::string_view host_of(std::string_view origin) {
  constexpr std::string_view https = "https://";
  if (!origin.starts_with(https) || origin.size() == https.size() ||
      origin.find_first_of("/?#@", https.size()) != std::string_view::npos)
    throw std::runtime_error("the backend origin must be https://HOST[:PORT], got " + std::string(origin));
  return origin.substr(https.size());
}

} // namespace

build_settings compiled_settings() {
  return {std::string(compiled::backend_origin), std::string(compiled::updater_pubkey),
          std::string(compiled::backend_certificate)};
}

// application_base::on_second_instance looks for the label "main" by name, so a new label here
// changes which window a later start brings forward.
shell::WindowConfig main_window() {
  shell::WindowConfig w;
  w.label = "main";
  w.url = {shell::WindowUrl::kind::app, "index.html"};
  w.width = 1280;
  w.height = 800;
  w.minWidth = 960;
  w.minHeight = 600;
  w.title = "Zarim";
  w.decorations = false;
  return w;
}

// connect-src names the host once per scheme, since an https source does not admit wss
// connections.
std::string content_security_policy(std::string_view backend_host) {
  return shell::concat("default-src 'self'; style-src 'self' 'unsafe-inline'; "
                       "connect-src 'self' ipc: http://ipc.localhost ws://localhost:1420 https://",
                       backend_host, " wss://", backend_host,
                       "; img-src 'self' data: blob: cid: https:; font-src 'self' data:; frame-src 'none'; "
                       "object-src 'none'");
}

shell::AppContext build_context(const shell::AssetTable& assets, const build_settings& settings) {
  const std::string_view host = host_of(settings.backend_origin);

  shell::AppConfig config;
  config.product_name = product_name;
  config.version = compiled::version;
  config.identifier = "com.pelu.app";
  config.app.windows = {main_window()};
  config.app.security.csp = content_security_policy(host);
  config.app.security.cors_exempt_origins = {or_throw(shell::parse_url(settings.backend_origin))};
  // content_security_policy names port 1420 as well; change the two together.
  config.build.dev_url = or_throw(shell::parse_url("http://localhost:1420/"));
  config.build.frontend_dist = "../dist";

  config.bundle.icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.ico"};
  config.bundle.external_bin = {"binaries/pelu-connector"};
  config.bundle.windows = {"downloadBootstrapper", true, true};
  config.plugins["updater"] = {
      {"endpoints", nlohmann::ordered_json::array({shell::concat(
                        "https://", host, "/functions/v1/api/v1/updates/{{target}}/{{current_version}}")})},
      {"pubkey", settings.updater_pubkey},
  };

  shell::PackageInfo package{"Zarim", or_throw(shell::parse_semver(compiled::version)), "",
                             "Zarim desktop application", "pelu-desktop"};

  std::optional<shell::TrustedCertificate> backend_certificate;
  // The certificate is recorded under the host without its port: HOST:8443 gives HOST, and with no
  // colon the whole host stays.
  if (!settings.backend_certificate.empty())
    backend_certificate =
        shell::TrustedCertificate{std::string(host.substr(0, host.find(':'))), settings.backend_certificate};

  return shell::AppContext{
      std::move(config),   std::move(package),           shell::WindowIcon{default_window_icon_rgba, 32, 32},
      build_access_list(), shell::AssetProvider{assets}, std::move(backend_certificate)};
}

} // namespace zarim::config
