#pragma once

#include "shell/error.hpp"
#include "shell/invoke.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace zarim::shell {

// Reads the named arguments of one command call. Every failure carries the text the pages see
// for a bad argument: "invalid args `KEY` for command `COMMAND`: REASON". An optional argument
// may be absent or null; one that is present must have the asked-for type.
// A view: the payload and the command name must outlive the reader.
class command_args {
public:
  command_args(const invoke_payload& payload, std::string_view command);
  // Arguments that are a JSON value already (an element of a list argument, a copied payload).
  command_args(const nlohmann::json& args, std::string_view command);

  // Required: missing keys, values of another type and byte payloads fail.
  std::expected<const nlohmann::json*, error> value(std::string_view key) const;
  std::expected<std::string_view, error> text(std::string_view key) const;
  std::expected<std::uint64_t, error> whole_number(std::string_view key) const;

  // Optional: null when absent or null.
  const nlohmann::json* optional(std::string_view key) const;
  std::expected<std::optional<std::string_view>, error> optional_text(std::string_view key) const;
  std::expected<std::optional<std::uint64_t>, error> optional_whole_number(std::string_view key) const;
  std::expected<std::optional<bool>, error> optional_flag(std::string_view key) const;

  // The failure for `key` with a reason of the command's own.
  error invalid(std::string_view key, std::string_view reason) const;

private:
  const nlohmann::json* args_;
  std::string_view command_;
};

} // namespace zarim::shell
