/*
 * Fetches one required string argument from a call's payload, checking in turn the payload kind,
 * the key's presence and the value's type, and wraps the first failure in a common message.
 */
#include "src/lib/command_args.hpp"

#include <string>

namespace zarim {
namespace {

std::string invalid_args(std::string_view key, std::string_view command, std::string_view reason) {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(command) +
         "`: " + std::string(reason);
}

} // namespace

std::expected<std::string_view, std::string> string_arg(const shell::invoke_payload& payload,
                                                        std::string_view command, std::string_view key) {
  const auto* args = std::get_if<nlohmann::json>(&payload);
  if (!args) {
    return std::unexpected(invalid_args(key, command,
                                        "command " + std::string(command) + " expected a value for key " +
                                            std::string(key) + " but the IPC call used a bytes payload"));
  }
  // JSON that is not an object, such as an array, is reported as a missing key.
  const auto found = args->is_object() ? args->find(key) : args->end();
  if (found == args->end())
    return std::unexpected(invalid_args(
        key, command, "command " + std::string(command) + " missing required key " + std::string(key)));
  // The number 5 under `key` for `secure_get` gives "invalid args `key` for command `secure_get`:
  // invalid type: number, expected a string".
  if (!found->is_string())
    return std::unexpected(invalid_args(
        key, command, "invalid type: " + std::string(found->type_name()) + ", expected a string"));
  return found->get_ref<const std::string&>();
}

} // namespace zarim
