#pragma once

#include "shell/error.hpp"

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace zarim::shell {

// An absolute address with an authority ("scheme://host[:port]/path?query#fragment").
struct url {
  /// The whole address as the reader normalised it: scheme and host in lower case, "/" for an
  /// empty path, bytes outside ASCII percent-encoded.
  std::string text;
  /// Lower case.
  std::string scheme;
  /// Lower case; an IPv6 address keeps its brackets.
  std::string host;
  std::optional<std::uint16_t> port;
  /// "/" when the address has none; without query and fragment.
  std::string path;

  bool operator==(const url&) const = default;
};

// Reads an absolute address. Fails with "invalid URL `TEXT`: REASON" for a missing or malformed
// scheme, a missing or malformed host, a port that is not a number up to 65535, or a blank or
// control character anywhere.
std::expected<url, error> parse_url(std::string_view text);

// `text` with its scheme (a letter, then letters, digits, "+", "-" or ".", up to the first ":")
// in lower case, for comparisons that ignore the scheme's case; other text is returned as it is.
std::string with_lowercase_scheme(std::string_view text);

} // namespace zarim::shell
