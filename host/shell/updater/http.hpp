#pragma once

#include "shell/error.hpp"

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarim::shell::updater {

using header_list = std::vector<std::pair<std::string, std::string>>;

// Where TLS server certificates are checked against: the system's store, and for one host also
// a certificate of its own (the one the web views accept for the backend).
struct trust {
  /// PEM text accepted for `host` besides the system's store; empty: the system's store alone.
  std::string certificate;
  /// Without a port; compared without regard to case.
  std::string host;
};

struct http_request {
  std::string url;
  header_list headers;
  std::optional<std::chrono::milliseconds> timeout; // limits the whole request
  std::optional<std::string> proxy; // otherwise the system's settings (Linux: the proxy variables)
};

struct http_response {
  long status = 0;
  std::string reason;  // the status line's reason phrase, empty over HTTP/2
  header_list headers; // of the final response, names in lower case
  std::string body;    // empty when the body went to a piece receiver
};

// Receives the body piece by piece as it arrives; the response's status and headers are known by
// then. Returning false ends the transfer, which then fails.
using piece_receiver = std::function<bool(const http_response& head, std::string_view piece)>;

// One GET, following up to 10 redirects; a redirect from https to another scheme is refused.
// A missing answer (connection, TLS, time-out) is the error; any status is a response.
// With `receiver` the body is handed over in pieces instead of being gathered (the bodies of
// redirects are not).
std::expected<http_response, error> http_get(const http_request& request, const trust& tls,
                                             const piece_receiver& receiver = {});

// Takes one line of a response head: a status line starts a new response (after a redirect or an
// interim answer), a header line adds its name in lower case and its trimmed value.
void read_header_line(std::string_view line, http_response& response);

// Whether `name: value` can be sent as given (a token name, no line breaks or NUL in the value).
bool valid_header(std::string_view name, std::string_view value);

// Whether the certificate of `tls` applies to `host` (a URL's host, in lower case).
bool own_certificate_for(const trust& tls, std::string_view host);

// Header names compare without regard to case.
bool same_header_name(std::string_view a, std::string_view b);

// A header's value by its name.
std::optional<std::string_view> find_header(const header_list& headers, std::string_view name);

// A `Content-Length` value: a plain decimal number, a leading "+" allowed; none otherwise or on
// overflow.
std::optional<std::uint64_t> parse_content_length(std::string_view value);

} // namespace zarim::shell::updater
