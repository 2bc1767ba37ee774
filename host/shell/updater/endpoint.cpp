/*
 * Builds the address of an update request by putting the running version, target, architecture and
 * bundle type into a configured URL. The version and target are encoded first; the other two
 * values go in as given.
 */
#include "shell/updater/endpoint.hpp"

#include <array>
#include <cctype>
#include <utility>

namespace zarim::shell::updater {
namespace {

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a value that contains its own placeholder
  // cannot loop forever.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

} // namespace

std::string encode_version(std::string_view version) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : version) {
    auto byte = static_cast<unsigned char>(c);
    // Other reserved marks pass unchanged: "1.0.0+5" becomes "1.0.0%2B5", while "/" stays.
    if (byte < 0x20 || byte >= 0x7F || c == '+') {
      out += '%';
      out += hex[byte >> 4];
      out += hex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

std::string encode_component(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += hex[byte >> 4];
      out += hex[byte & 0xF];
    }
  }
  return out;
}

std::string fill_endpoint(std::string_view endpoint, const placeholder_values& values) {
  const std::string version = encode_version(values.current_version);
  // The target comes from the page: it may not add path segments, a query or a fragment.
  const std::string target = encode_component(values.target);
  // The views point into the two local strings and into values, which must outlive both loops.
  const std::array<std::pair<std::string_view, std::string_view>, 4> names = {{
      {"current_version", version},
      {"target", target},
      {"arch", values.arch},
      {"bundle_type", values.bundle_type},
  }};
  std::string out(endpoint);
  // Matching is case-sensitive, so "%7b%7b" is left alone. Later steps also scan text filled in
  // earlier, which makes the order matter.
  for (auto [name, value] : names)
    replace_all(out, "%7B%7B" + std::string(name) + "%7D%7D", value);
  for (auto [name, value] : names)
    replace_all(out, "{{" + std::string(name) + "}}", value);
  return out;
}

} // namespace zarim::shell::updater
