/*
 * Parses version and URL texts by cutting views at their separators, with number() as the strict
 * reader of each numeric piece; a failure is returned with the whole input in its message.
 */
#include "shell/context.hpp"

#include <charconv>

namespace zarim::shell {
namespace {

template <typename T> std::optional<T> number(std::string_view text) {
  T value{};
  // Leading zeros are refused: "01" fails while "0" passes.
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Overflow and leftover characters both fail: as a 16-bit port, "70000" and "80x" give nothing.
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

} // namespace

std::expected<SemVer, error> SemVer::parse(std::string_view text) {
  SemVer v;
  std::string_view core = text;
  // The build part is cut first because it may contain a dash: "1.2.3+a-b" has no pre-release
  // part.
  if (auto plus = core.find('+'); plus != std::string_view::npos) {
    v.build = core.substr(plus + 1);
    core = core.substr(0, plus);
  }
  if (auto dash = core.find('-'); dash != std::string_view::npos) {
    v.pre = core.substr(dash + 1);
    core = core.substr(0, dash);
  }
  std::uint64_t* parts[] = {&v.major, &v.minor, &v.patch};
  for (std::size_t i = 0; i < 3; ++i) {
    std::size_t dot = i < 2 ? core.find('.') : core.size();
    auto n = number<std::uint64_t>(core.substr(0, dot));
    if (!n || dot == std::string_view::npos)
      return std::unexpected(error{"invalid version: " + std::string(text)});
    *parts[i] = *n;
    // After the last part dot + 1 lies past the end, hence the clamp.
    core.remove_prefix(std::min(dot + 1, core.size()));
  }
  return v;
}

std::expected<Url, error> Url::parse(std::string_view text) {
  auto fail = [&] { return std::unexpected(error{"invalid URL: " + std::string(text)}); };
  std::size_t sep = text.find("://");
  if (sep == std::string_view::npos || sep == 0) return fail();
  Url url;
  url.scheme = text.substr(0, sep);
  std::string_view rest = text.substr(sep + 3);
  std::size_t slash = std::min(rest.find('/'), rest.size());
  std::string_view authority = rest.substr(0, slash);
  // "h:8080" gives port 8080 and leaves "h" as the host; a colon with no digits after it fails.
  if (auto colon = authority.rfind(':'); colon != std::string_view::npos) {
    auto port = number<std::uint16_t>(authority.substr(colon + 1));
    if (!port) return fail();
    url.port = port;
    authority = authority.substr(0, colon);
  }
  // Checked after the port is cut off, so ":8080" without a host fails too.
  if (authority.empty()) return fail();
  url.host = authority;
  url.path = slash < rest.size() ? rest.substr(slash) : "/";
  return url;
}

} // namespace zarim::shell
