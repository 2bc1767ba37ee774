/*
 * Parses and checks HTTP header text for the transfer code. The response head is built up one line
 * at a time by read_header_line, and the lookups and comparisons ignore case by lowering both
 * sides.
 */
#include "shell/updater/http.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace zarim::shell::updater {
namespace {

std::string lower(std::string_view s) {
  // The lambda takes unsigned char because tolower is undefined for negative values other than
  // EOF.
  std::string out(s);
  std::ranges::transform(out, out.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view trim(std::string_view s) {
  const auto ws = " \t\r\n";
  std::size_t first = s.find_first_not_of(ws);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(ws) - first + 1);
}

} // namespace

void read_header_line(std::string_view line, http_response& response) {
  if (line.starts_with("HTTP/")) {
    response = {};
    std::size_t code = line.find(' ');
    if (code == line.npos) return;
    // "HTTP/1.1 404 Not Found" gives status 404 and reason "Not Found". Without a readable number
    // the status stays 0 from the reset.
    std::string_view rest = line.substr(code + 1);
    std::from_chars(rest.data(), rest.data() + rest.size(), response.status);
    if (std::size_t reason = rest.find(' '); reason != rest.npos)
      response.reason = trim(rest.substr(reason + 1));
  } else if (std::size_t colon = line.find(':'); colon != line.npos) {
    // Only the first colon splits, so a value may hold more of them. Repeated headers stay
    // separate entries, and a line without a colon, such as the blank one ending the head, is
    // ignored.
    response.headers.emplace_back(lower(trim(line.substr(0, colon))), trim(line.substr(colon + 1)));
  }
}

bool valid_header(std::string_view name, std::string_view value) {
  constexpr std::string_view token_marks = "!#$%&'*+-.^_`|~";
  bool name_ok = !name.empty() && std::ranges::all_of(name, [&](unsigned char c) {
    return std::isalnum(c) || token_marks.find(static_cast<char>(c)) != std::string_view::npos;
  });
  // The explicit length keeps the NUL in the search set; built from the literal alone, the view
  // would end before it.
  return name_ok && value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool same_header_name(std::string_view a, std::string_view b) { return lower(a) == lower(b); }

bool own_certificate_for(const trust& tls, std::string_view host) {
  // Only the configured host is lowered, so the caller must pass a lower-case one.
  return !tls.certificate.empty() && host == lower(tls.host);
}

std::optional<std::string_view> find_header(const header_list& headers, std::string_view name) {
  // The first match wins, and the returned view is valid only as long as the list is unchanged.
  for (const auto& [key, value] : headers)
    if (same_header_name(key, name)) return value;
  return std::nullopt;
}

std::optional<std::uint64_t> parse_content_length(std::string_view value) {
  value = trim(value);
  // from_chars accepts no plus sign, so one is removed here: "+42" gives 42, while "+", "++42" and
  // "-1" give none.
  if (value.starts_with('+')) value.remove_prefix(1);
  if (value.empty() || !std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  std::uint64_t length = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
  if (ec != std::errc{} || end != value.data() + value.size()) return std::nullopt;
  return length;
}

} // namespace zarim::shell::updater
