/*
 * Finds arguments by key in the call's JSON and returns a bad argument as an error value instead
 * of throwing. The required readers go through value(), which fails on a missing key. The optional
 * ones ask optional() first, which treats a bytes payload, a non-object, an absent key and null
 * alike as nothing given; a value that is present must then have the right type.
 */
#include "shell/command_args.hpp"

#include "shell/text.hpp"

namespace zarim::shell {
namespace {

std::string wrong_type(const nlohmann::json& value, std::string_view expected) {
  return concat("invalid type: ", value.type_name(), ", expected ", expected);
}

} // namespace

// get_if gives null for a bytes payload, and a null args_ is how the readers recognise that case.
command_args::command_args(const invoke_payload& payload, std::string_view command)
    : args_(std::get_if<nlohmann::json>(&payload)), command_(command) {}

command_args::command_args(const nlohmann::json& args, std::string_view command)
    : args_(&args), command_(command) {}

error command_args::invalid(std::string_view key, std::string_view reason) const {
  return error{concat("invalid args `", key, "` for command `", command_, "`: ", reason)};
}

std::expected<const nlohmann::json*, error> command_args::value(std::string_view key) const {
  if (!args_)
    return std::unexpected(invalid(key, concat("command ", command_, " expected a value for key ", key,
                                               " but the IPC call used a bytes payload")));
  auto it = args_->is_object() ? args_->find(key) : args_->end();
  if (it == args_->end())
    return std::unexpected(invalid(key, concat("command ", command_, " missing required key ", key)));
  // A null stored under the key counts as found, so text() reports it as a wrong type, not as a
  // missing key.
  return &*it;
}

std::expected<std::string_view, error> command_args::text(std::string_view key) const {
  auto v = value(key);
  if (!v) return std::unexpected(std::move(v.error()));
  if (!(*v)->is_string()) return std::unexpected(invalid(key, wrong_type(**v, "a string")));
  // get_ref avoids a copy: the view refers to the string inside the caller's JSON.
  return (*v)->get_ref<const std::string&>();
}

std::expected<std::uint64_t, error> command_args::whole_number(std::string_view key) const {
  auto v = value(key);
  if (!v) return std::unexpected(std::move(v.error()));
  // The unsigned test comes first because 9223372036854775808 would turn negative as an int64. The
  // second branch admits non-negative values held as signed, such as one set from a C++ int.
  if (!(*v)->is_number_unsigned() && !((*v)->is_number_integer() && (*v)->get<std::int64_t>() >= 0))
    return std::unexpected(invalid(key, wrong_type(**v, "a whole number")));
  return (*v)->get<std::uint64_t>();
}

const nlohmann::json* command_args::optional(std::string_view key) const {
  if (!args_ || !args_->is_object()) return nullptr;
  auto it = args_->find(key);
  return it == args_->end() || it->is_null() ? nullptr : &*it;
}

std::expected<std::optional<std::string_view>, error>
command_args::optional_text(std::string_view key) const {
  // An empty optional is a success here; only a present value can lead to an error.
  if (!optional(key)) return std::nullopt;
  return text(key);
}

std::expected<std::optional<std::uint64_t>, error>
command_args::optional_whole_number(std::string_view key) const {
  if (!optional(key)) return std::nullopt;
  return whole_number(key);
}

std::expected<std::optional<bool>, error> command_args::optional_flag(std::string_view key) const {
  const nlohmann::json* v = optional(key);
  if (!v) return std::nullopt;
  if (!v->is_boolean()) return std::unexpected(invalid(key, wrong_type(*v, "a boolean")));
  return v->get<bool>();
}

} // namespace zarim::shell
