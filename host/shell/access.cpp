/*
 * Decides which grants admit a page's command call. origin_of_page sorts an address into local or
 * remote, parse_command_key splits a command key, and access_test holds the origin and the two
 * labels against the grants of an AccessList, using compiled patterns. Nothing here keeps state
 * between calls, and a call that fits no grant gets an empty result.
 */
#include "shell/access.hpp"

#include "shell/protocol.hpp"

#include <algorithm>

namespace zarim::shell {

// There is one part more than there are stars: "msg-*" gives "msg-" and an empty part, "main"
// gives just "main". matches relies on the list never being empty.
std::expected<glob_pattern, error> glob_pattern::compile(std::string_view text) {
  if (text.empty()) return std::unexpected(error{"empty pattern"});
  glob_pattern p;
  p.text_ = text;
  std::size_t start = 0;
  for (;;) {
    std::size_t star = text.find('*', start);
    p.parts_.emplace_back(text.substr(start, star - start));
    if (star == std::string_view::npos) break;
    start = star + 1;
  }
  return p;
}

bool glob_pattern::matches(std::string_view text) const {
  // parts_[0] must open the text and parts_.back() close it; the ones between appear in order.
  const std::string& first = parts_.front();
  if (parts_.size() == 1) return text == first;
  const std::string& last = parts_.back();
  // The length test keeps the two ends from overlapping: for "ab*ba" the text "aba" passes both
  // end tests but has 3 characters, not 4, and the subtraction below would wrap around.
  if (text.size() < first.size() + last.size() || !text.starts_with(first) || !text.ends_with(last))
    return false;
  std::string_view middle = text.substr(first.size(), text.size() - first.size() - last.size());
  for (std::size_t i = 1; i + 1 < parts_.size(); ++i) {
    // Taking the leftmost hit leaves the most text for the later parts, so no backtracking is
    // needed.
    std::size_t at = middle.find(parts_[i]);
    if (at == std::string_view::npos) return false;
    middle.remove_prefix(at + parts_[i].size());
  }
  return true;
}

std::vector<const CommandGrant*> access_test(const AccessList& list, std::string_view key,
                                             std::string_view window_label, std::string_view webview_label,
                                             const CallOrigin& origin) {
  std::vector<const CommandGrant*> kept;
  // A refusal wins over any grant, whatever the window or origin: the refused entry's own patterns
  // are not consulted.
  if (list.refused_commands.contains(key)) return kept;
  auto it = list.granted_commands.find(key);
  if (it == list.granted_commands.end()) return kept;
  for (const CommandGrant& grant : it->second) {
    bool origin_fits = grant.origin == origin.where &&
                       (origin.where == CallOrigin::kind::local ||
                        (grant.remote_address && grant.remote_address->matches(origin.address)));
    if (!origin_fits) continue;
    auto matches = [](const std::vector<glob_pattern>& patterns, std::string_view label) {
      return std::ranges::any_of(patterns, [&](const glob_pattern& p) { return p.matches(label); });
    };
    // One fitting label is enough; a grant with both pattern lists empty admits no call. The kept
    // pointers lead into the list, which must outlive them.
    if (matches(grant.webview_patterns, webview_label) || matches(grant.window_patterns, window_label))
      kept.push_back(&grant);
  }
  return kept;
}

// "plugin:window" gives an empty command, and text after a second bar is dropped. The views point
// into the key.
command_key parse_command_key(std::string_view key) {
  constexpr std::string_view prefix = "plugin:";
  if (!key.starts_with(prefix)) return {false, {}, key};
  std::string_view rest = key.substr(prefix.size());
  std::size_t bar = rest.find('|');
  if (bar == std::string_view::npos) return {true, rest, {}};
  std::string_view command = rest.substr(bar + 1);
  return {true, rest.substr(0, bar), command.substr(0, command.find('|'))};
}

CallOrigin origin_of_page(std::string_view page_uri) {
  std::size_t scheme_end = page_uri.find("://");
  if (scheme_end != std::string_view::npos) {
    std::size_t authority_end = page_uri.find_first_of("/?#", scheme_end + 3);
    // Scheme, host and port are compared as a whole; a prefix test would also take a longer host
    // or port that begins the same way for local.
    if (page_uri.substr(0, authority_end) == app_origin) return {CallOrigin::kind::local, {}};
  }
  return {CallOrigin::kind::remote, std::string(page_uri)};
}

} // namespace zarim::shell
