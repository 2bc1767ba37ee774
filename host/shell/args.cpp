/*
 * Looks up one named argument of a call and converts it, or throws with the key and command in the
 * message; the typed readers go through required_arg, so a missing key is reported before a wrong
 * type.
 */
#include "shell/args.hpp"

#include "shell/text.hpp"

#include <stdexcept>

namespace zarim::shell {
namespace {

[[noreturn]] void invalid(const char* key, std::string_view command, const std::string& reason) {
  throw std::invalid_argument(concat("invalid args `", key, "` for command `", command, "`: ", reason));
}

} // namespace

const nlohmann::json& required_arg(const invoke_payload& payload, std::string_view command, const char* key) {
  const auto* args = std::get_if<nlohmann::json>(&payload);
  if (!args)
    invalid(key, command,
            concat("command ", command, " expected a value for key ", key,
                   " but the IPC call used a bytes payload"));
  // A JSON payload that is not an object, such as a list, takes the end iterator and so is
  // reported as a missing key.
  auto it = args->is_object() ? args->find(key) : args->end();
  if (it == args->end()) invalid(key, command, concat("command ", command, " missing required key ", key));
  // The reference points into the payload and must not outlive it.
  return *it;
}

std::string text_arg(const invoke_payload& payload, std::string_view command, const char* key) {
  const nlohmann::json& v = required_arg(payload, command, key);
  if (!v.is_string()) invalid(key, command, concat("invalid type: ", v.type_name(), ", expected a string"));
  return v.get<std::string>();
}

std::uint64_t number_arg(const invoke_payload& payload, std::string_view command, const char* key) {
  const nlohmann::json& v = required_arg(payload, command, key);
  // 3.0 is refused because it is stored as a float; -1 passes the integer test but fails the sign
  // test.
  if (!v.is_number_integer() || v.get<std::int64_t>() < 0)
    invalid(key, command, concat("invalid type: ", v.type_name(), ", expected a whole number"));
  return v.get<std::uint64_t>();
}

} // namespace zarim::shell
