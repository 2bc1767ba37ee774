#pragma once

#include "shell/access.hpp"
#include "shell/app_handle.hpp"
#include "shell/invoke.hpp"
#include "shell/plugin.hpp"

#include <map>
#include <string>

namespace zarim::shell {

// One page call as the bridge script sends it.
struct ipc_message {
  /// The invocation key the window's start-up script attached.
  std::string key;
  std::string cmd;
  /// A discarded JSON value when the page's arguments could not be read as JSON.
  invoke_payload payload;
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
