/*
 * Splits an absolute address into scheme, host, port and path and joins it again in one normal
 * form, without decoding anything. parse_url works from the outside in: the scheme, the authority,
 * then user information, host and port within the authority, with the result filled only after the
 * host has passed. with_lowercase_scheme applies the same scheme rule but lets other text through.
 * The character tests are plain ASCII comparisons, so the locale has no influence.
 */
#include "shell/url.hpp"

#include "shell/text.hpp"

#include <algorithm>
#include <charconv>

namespace zarim::shell {
namespace {

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_scheme_char(char c) { return is_alpha(c) || is_digit(c) || c == '+' || c == '-' || c == '.'; }
bool is_hex(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Unreserved, sub-delimiters and the percent sign of an escape: what a host name may hold.
bool is_host_char(char c) {
  return is_alpha(c) || is_digit(c) || std::string_view("-._~!$&'()*+,;=%").find(c) != std::string_view::npos;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string_view s) {
  std::string out(s);
  std::ranges::transform(out, out.begin(), lower);
  return out;
}

// Bytes outside ASCII written as %XX; everything else as it is.
void append_escaped(std::string& out, std::string_view s) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  for (char c : s) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      out += '%';
      // The two halves of the byte pick the digits: é is C3 A9 in UTF-8 and becomes %C3%A9. A
      // percent sign is ASCII and stays, so existing escapes are not escaped again.
      out += digits[byte >> 4];
      out += digits[byte & 0xf];
    }
  }
}

std::optional<std::uint16_t> port_number(std::string_view digits) {
  // Five digits at most keep the value below 100000, so from_chars cannot overflow. Leading zeros
  // pass: 00080 is 80, while 65536 fails the test below.
  if (digits.empty() || digits.size() > 5 || !std::ranges::all_of(digits, is_digit)) return std::nullopt;
  unsigned value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

} // namespace

std::string with_lowercase_scheme(std::string_view text) {
  const std::size_t colon = text.find(':');
  const std::string_view scheme = text.substr(0, colon);
  if (colon == std::string_view::npos || scheme.empty() || !is_alpha(scheme[0]) ||
      !std::ranges::all_of(scheme, is_scheme_char))
    return std::string(text);
  return concat(lowered(scheme), text.substr(colon));
}

std::expected<url, error> parse_url(std::string_view text) {
  // The cast keeps bytes from 0x80 up from comparing as negative and so being taken for control
  // characters. A text with a NUL is not quoted in its message.
  if (std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }))
    return std::unexpected(error{text.find('\0') != std::string_view::npos
                                     ? std::string("invalid URL: NUL byte")
                                     : concat("invalid URL `", text, "`: blank or control character")});
  auto invalid = [&](std::string_view reason) {
    return std::unexpected(error{concat("invalid URL `", text, "`: ", reason)});
  };

  const std::size_t colon = text.find("://");
  const std::string_view scheme = text.substr(0, colon);
  if (colon == std::string_view::npos || scheme.empty() || !is_alpha(scheme[0]) ||
      !std::ranges::all_of(scheme, is_scheme_char))
    return invalid("no scheme");

  std::string_view rest = text.substr(colon + 3);
  // find_first_of gives npos when nothing follows the authority; min turns that into the full
  // length.
  const std::size_t authority_end = std::min(rest.find_first_of("/?#"), rest.size());
  std::string_view authority = rest.substr(0, authority_end);
  const std::string_view tail = rest.substr(authority_end);

  std::string_view userinfo;
  // The last @ divides, so user information may hold one itself. It keeps its closing @, ready for
  // joining below.
  if (auto at = authority.rfind('@'); at != std::string_view::npos) {
    userinfo = authority.substr(0, at + 1);
    authority.remove_prefix(at + 1);
  }
  std::string_view host = authority, port_text;
  // Brackets are handled first because an IPv6 address has colons of its own: [::1]:8080 gives the
  // host [::1] and the port text 8080. Inside them only the kind of character is checked.
  if (authority.starts_with('[')) {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos || close == 1 ||
        !std::ranges::all_of(authority.substr(1, close - 1),
                             [](char c) { return is_hex(c) || c == ':' || c == '.'; }))
      return invalid("malformed host");
    host = authority.substr(0, close + 1);
    std::string_view after = authority.substr(close + 1);
    if (!after.empty() && !after.starts_with(':')) return invalid("malformed host");
    if (!after.empty()) port_text = after.substr(1);
  } else if (auto port_colon = authority.rfind(':'); port_colon != std::string_view::npos) {
    // With several colons the last one divides, and a host that still holds a colon fails
    // is_host_char below.
    host = authority.substr(0, port_colon);
    port_text = authority.substr(port_colon + 1);
  }
  if (host.empty()) return invalid("no host");
  if (!host.starts_with('[') && !std::ranges::all_of(host, is_host_char)) return invalid("malformed host");

  url out;
  // A colon with nothing after it counts as no port and is left out of the joined text.
  if (!port_text.empty()) {
    out.port = port_number(port_text);
    if (!out.port) return invalid("the port is not a number from 0 to 65535");
  }
  out.scheme = lowered(scheme);
  out.host = lowered(host);
  const std::size_t path_end = std::min(tail.find_first_of("?#"), tail.size());
  append_escaped(out.path, tail.substr(0, path_end));
  if (out.path.empty()) out.path.push_back('/');

  // User information, query and fragment are kept in the joined text only. Path segments such as
  // ".." and a scheme's usual port stay as given.
  out.text = concat(out.scheme, "://");
  append_escaped(out.text, userinfo);
  out.text += out.host;
  if (out.port) out.text += concat(":", *out.port);
  out.text += out.path;
  append_escaped(out.text, tail.substr(path_end));
  return out;
}

} // namespace zarim::shell
