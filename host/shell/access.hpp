#pragma once

#include "shell/error.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarim::shell {

// A label or address pattern where "*" matches any run of characters; matched against the
// whole text, case-sensitively. Compiled once.
class glob_pattern {
public:
  static std::expected<glob_pattern, error> compile(std::string_view text);
  bool matches(std::string_view text) const;
  const std::string& text() const { return text_; }

private:
  std::string text_;
  std::vector<std::string> parts_; // the text split at "*"
};

// Where a call comes from.
struct CallOrigin {
  enum class kind {
    /// One of the application's own pages.
    local,
    /// Any other page; `address` is its full address.
    remote,
  };
  kind where = kind::local;
  std::string address;
};

struct CommandGrant {
  CallOrigin::kind origin = CallOrigin::kind::local;
  /// For a remote grant, the addresses it admits.
  std::optional<glob_pattern> remote_address;
  std::vector<glob_pattern> window_patterns;
  std::vector<glob_pattern> webview_patterns;
  std::optional<std::uint64_t> scope_number;
};

struct AccessScope {
  std::vector<nlohmann::json> allowed_entries;
  std::vector<nlohmann::json> denied_entries;
};

// Which plug-in commands pages may call, from where, and within which scopes. Built once.
struct AccessList {
  std::map<std::string, std::vector<CommandGrant>, std::less<>> granted_commands;
  std::map<std::string, std::vector<CommandGrant>, std::less<>> refused_commands;
  std::map<std::uint64_t, AccessScope> per_command_scopes;
  std::map<std::string, AccessScope, std::less<>> plugin_scopes;
  bool app_commands_listed = false;
};

// The grants of `key` that admit a call from this window, web view and origin; empty when none.
std::vector<const CommandGrant*> access_test(const AccessList& list, std::string_view key,
                                             std::string_view window_label, std::string_view webview_label,
                                             const CallOrigin& origin);

// A command key split into its parts: "plugin:window|minimize" names plug-in "window" and
// command "minimize"; a key without the prefix is a host command.
struct command_key {
  bool is_plugin = false;
  std::string_view plugin;
  std::string_view command;
};
command_key parse_command_key(std::string_view key);

// A page is local when its address has exactly the application origin's scheme, host and port.
CallOrigin origin_of_page(std::string_view page_uri);

} // namespace zarim::shell
