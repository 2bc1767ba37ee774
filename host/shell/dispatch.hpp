#pragma once

#include "shell/access.hpp"
#include "shell/app_handle.hpp"
#include "shell/invoke.hpp"
#include "shell/plugin.hpp"

#include <cstddef>
#include <map>
#include <string>
#include <variant>

namespace zarim::shell {

// The JSON text of a call's arguments as the page wrote it, not read yet.
struct json_text {
  std::string text;
};

// A call's arguments as they arrive: a JSON value already read (discarded when it could not be
// read as JSON), raw bytes, or the page's JSON text.
using page_arguments = std::variant<nlohmann::json, raw_payload, json_text>;

// Arguments texts from this size up are read off the main thread.
inline constexpr std::size_t read_aside_from = std::size_t{64} * 1024;

// The arguments as the commands take them: a text is read as JSON, discarded when it is not.
invoke_payload read_arguments(page_arguments args);

// One page call as the bridge script sends it.
struct ipc_message {
  /// The invocation key the window's start-up script attached.
  std::string key;
  std::string cmd;
  page_arguments payload;
};

// The window, web view and committed page address a call came from.
struct caller {
  std::string window_label;
  std::string webview_label;
  std::string page_uri;
  /// The key that window's bridge script was given.
  std::string invocation_key;
};

// The one path of every page call: key check, access test, then the plug-in command or the
// host-command table; each admitted call is answered exactly once. Lives on the main thread.
class dispatcher {
public:
  dispatcher(const AccessList& access, const std::vector<plugin>& plugins, invoke_handler on_invoke);

  // Runs one call. A call without its window's key is dropped: nothing runs and nothing answers.
  void dispatch(app_handle& app, ipc_message message, const caller& from, invoke_responder responder) const;

private:
  const AccessList& access_;
  std::map<std::string, const plugin*, std::less<>> plugins_;
  invoke_handler on_invoke_;
};

// A random key for one window's bridge, as hex text.
std::string new_invocation_key();

} // namespace zarim::shell
