/*
 * Takes a page's call from message to command. dispatch compares the invocation key, asks the
 * access list, has read_arguments turn the payload into JSON or bytes, and then runs either the
 * host handler or a plug-in's command. The dispatcher refers to the access list and the plug-ins
 * without owning them, so both must outlive it.
 */
#include "shell/dispatch.hpp"

#include "shell/page_json.hpp"
#include "shell/text.hpp"

#include <cstdio>
#include <random>

namespace zarim::shell {

invoke_payload read_arguments(page_arguments args) {
  if (auto* text = std::get_if<json_text>(&args)) return read_page_json(text->text);
  if (auto* bytes = std::get_if<raw_payload>(&args)) return std::move(*bytes);
  return std::move(std::get<nlohmann::json>(args));
}

dispatcher::dispatcher(const AccessList& access, const std::vector<plugin>& plugins, invoke_handler on_invoke)
    : access_(access), on_invoke_(std::move(on_invoke)) {
  // The map points into the caller's vector, which must not grow or move its elements afterwards;
  // of two plug-ins with one name, emplace keeps the first.
  for (const plugin& p : plugins)
    plugins_.emplace(p.name, &p);
}

void dispatcher::dispatch(app_handle& app, ipc_message message, const caller& from,
                          invoke_responder responder) const {
  // An empty expected key is refused by itself, since a message with no key would otherwise equal
  // it.
  if (from.invocation_key.empty() || message.key != from.invocation_key) return;

  const CallOrigin origin = origin_of_page(from.page_uri);
  const command_key key = parse_command_key(message.cmd);
  // Host commands from local pages bypass the list unless it lists them; all else needs a grant.
  const bool bypass =
      !key.is_plugin && origin.where == CallOrigin::kind::local && !access_.app_commands_listed;
  if (!bypass && access_test(access_, message.cmd, from.window_label, from.webview_label, origin).empty()) {
    responder.reject(concat("Command ", message.cmd, " not allowed by ACL"));
    return;
  }
  // Read only after the access test, so a refused call costs no parsing here.
  invoke_payload payload = read_arguments(std::move(message.payload));
  if (const auto* args = std::get_if<nlohmann::json>(&payload); args && args->is_discarded()) {
    responder.reject(
        concat("invalid args for command `", message.cmd, "`: the IPC call's arguments are not valid JSON"));
    return;
  }

  if (!key.is_plugin) {
    invoke_call call{message.cmd, std::move(payload), from.window_label, responder};
    reject_thrown(responder, [&] {
      if (!on_invoke_ || !on_invoke_(app, call))
        responder.reject(concat("Command ", message.cmd, " not found"));
    });
    return;
  }

  auto p = plugins_.find(key.plugin);
  const plugin_command* command = nullptr;
  if (p != plugins_.end()) {
    if (auto c = p->second->commands.find(key.command); c != p->second->commands.end()) command = &c->second;
  }
  if (!command) {
    responder.reject(concat("Command ", key.command, " not found"));
    return;
  }
  command_call call{std::move(payload), from.window_label, responder};
  reject_thrown(responder, [&] { (*command)(app, call); });
}

std::string new_invocation_key() {
  std::random_device device;
  std::string key;
  // Eight rounds of 16 bits give 32 hex digits; the padding keeps 0x2a as 002a, and the fifth byte
  // of part holds the terminator.
  for (int i = 0; i < 8; ++i) {
    char part[5];
    std::snprintf(part, sizeof part, "%04x", device() & 0xffffu);
    key += part;
  }
  return key;
}

} // namespace zarim::shell
