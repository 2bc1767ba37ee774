/*
 * Fills the invocation key and window label into the bridge source as JSON strings.
 */
#include "shell/bridge_script.hpp"

#include "shell/ipc_bridge_source.hpp"

#include <nlohmann/json.hpp>

namespace zarim::shell {
namespace {

void replace(std::string& text, std::string_view placeholder, const std::string& value) {
  // Only the first occurrence is replaced; an absent placeholder leaves the text unchanged.
  if (auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
}

} // namespace

std::string bridge_script(const std::string& invocation_key, const std::string& window_label) {
  std::string script(ipc_bridge_source);
  // dump() adds the quotes and escapes, so a quote inside the value does not end the literal
  // early.
  replace(script, "__ZARIM_INVOCATION_KEY__", nlohmann::json(invocation_key).dump());
  replace(script, "__ZARIM_WINDOW_LABEL__", nlohmann::json(window_label).dump());
  return script;
}

} // namespace zarim::shell
