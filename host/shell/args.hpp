#pragma once

#include "shell/invoke.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace zarim::shell {

// Readers of a call's named JSON arguments. Each throws `std::invalid_argument` with the text
// "invalid args `KEY` for command `COMMAND`: REASON" when the key is missing, of another type,
// or the call sent bytes instead of JSON.
const nlohmann::json& required_arg(const invoke_payload& payload, std::string_view command, const char* key);
std::string text_arg(const invoke_payload& payload, std::string_view command, const char* key);
std::uint64_t number_arg(const invoke_payload& payload, std::string_view command, const char* key);

} // namespace zarim::shell
