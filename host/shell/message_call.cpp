/*
 * Splits a bridge message at its first two line breaks into key, command and arguments; the
 * arguments stay unparsed text.
 */
#include "shell/message_call.hpp"

#include <string_view>

namespace zarim::shell {

ipc_message message_call(std::string text) {
  const std::size_t key_end = text.find('\n');
  const std::size_t command_end = key_end == std::string::npos ? key_end : text.find('\n', key_end + 1);
  if (command_end == std::string::npos) return {{}, {}, nlohmann::json(nlohmann::json::value_t::discarded)};
  const std::string_view whole = text;
  ipc_message call{std::string(whole.substr(0, key_end)),
                   std::string(whole.substr(key_end + 1, command_end - key_end - 1)), nlohmann::json()};
  // `whole` views `text`, so key and command are copied out before this erase.
  text.erase(0, command_end + 1);
  call.payload = json_text{std::move(text)};
  return call;
}

} // namespace zarim::shell
