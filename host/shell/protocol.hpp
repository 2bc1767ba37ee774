#pragma once

#include "shell/assets.hpp"
#include "shell/error.hpp"
#include "shell/window_config.hpp"

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarim::shell {

// The origin under which the embedded front-end is served. Stored web data is keyed by it:
// never change it.
inline constexpr std::string_view app_origin = "zarim://localhost";
inline constexpr std::string_view app_scheme = "zarim";
// The path on the application origin where the bridge POSTs a call that carries bytes or a large
// JSON text: the body holds the bytes (and the other arguments) or the text, the headers name the
// key, the command, the window and what the body holds.
inline constexpr std::string_view raw_call_path = "/__zarim_ipc__";
inline constexpr std::string_view raw_call_key_header = "Zarim-Invocation-Key";
inline constexpr std::string_view raw_call_command_header = "Zarim-Command";
inline constexpr std::string_view raw_call_window_header = "Zarim-Window";
inline constexpr std::string_view raw_call_bytes_header = "Zarim-Byte-Arguments";
// "json" when the body is the call's arguments as one JSON text.
inline constexpr std::string_view raw_call_body_header = "Zarim-Body";
// How much the body holds, so that it can be read at once: its size in bytes, or for a JSON text
// its length in UTF-16 units, which is its size for ASCII text and less otherwise.
inline constexpr std::string_view raw_call_size_header = "Zarim-Body-Size";

// Whether `address` is the application origin or lies below it.
bool in_app_origin(std::string_view address);

// "scheme://host[:port]" of an address; the application origin when it has none.
std::string origin_of(std::string_view address);

// The address at which a window opens its configured page.
std::string page_address(const WindowUrl& url);

struct http_response {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::vector<std::uint8_t> body;
};

struct resolved_asset {
  std::vector<std::uint8_t> body;
  std::string content_type;
  /// The "Content-Security-Policy" text, for HTML answers only.
  std::optional<std::string> policy;
};

// Answers one request of the application protocol from the embedded front-end. Only the URL is
// read. `policy` is the configured content security policy, if any. Safe on any thread.
http_response serve_page_request(const AssetProvider& assets, const std::optional<std::string>& policy,
                                 std::string_view url, std::string_view window_origin);

// The body, content type and (for HTML) policy header of a request path, falling back to the
// page; fails only when even the page is missing.
std::expected<resolved_asset, error>
resolve_asset(const AssetProvider& assets, const std::optional<std::string>& policy, std::string_view path);

// The table key of a name split as a Windows path: "/" and "\" separate, "." vanishes, ".." stays.
std::string asset_key_of(std::string_view name);

// The configured policy completed with the hashes: "'self'" and the script hashes join
// "script-src", the style hashes "style-src".
std::string page_policy(std::string_view configured, std::span<const PolicyHash> hashes);

// The content type of a body: a recognised signature first, then the name's extension.
std::string_view content_type_of(std::span<const std::uint8_t> body, std::string_view name);

// Percent-decodes `text` and reads the bytes as UTF-8, replacing invalid sequences with U+FFFD.
std::string percent_decode_lossy(std::string_view text);

} // namespace zarim::shell
