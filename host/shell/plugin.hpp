#pragma once

#include "shell/access.hpp"
#include "shell/context.hpp"
#include "shell/error.hpp"
#include "shell/invoke.hpp"
#include "shell/window_event.hpp"

#include <nlohmann/json.hpp>

#include <expected>
#include <functional>
#include <map>
#include <string>

namespace zarim::shell {

class app_handle;

// One admitted call of a plug-in command.
struct command_call {
  invoke_payload payload;
  std::string window_label;
  invoke_responder responder;
};

// Runs on the main thread; may answer later, from any thread, through the call's responder.
// A thrown exception rejects the call with its text.
using plugin_command = std::function<void(app_handle&, command_call&)>;

// What a plug-in is given when the application is built.
struct plugin_setup {
  /// Its entry in the configuration's plug-in section; null when it has none.
  const nlohmann::ordered_json& settings;
  /// Its scope in the access list; null when it has none.
  const AccessScope* scope;
  /// The application's package information.
  const PackageInfo& package;
  /// The certificate the web views accept for the backend's host; null when there is none.
  const TrustedCertificate* backend_certificate;
};

// A plug-in: a name and its commands, called by pages as "plugin:<name>|<command>".
struct plugin {
  std::string name;
  std::map<std::string, plugin_command, std::less<>> commands;
  /// Called once while the application is built; an error fails the build.
  std::function<std::expected<void, error>(const plugin_setup&)> configure;
  /// Called on the main thread for the events of every window, after the host's listeners.
  std::function<void(const window_event&)> on_window_event{};
};

} // namespace zarim::shell
