#pragma once

#include "shell/invoke.hpp"

#include <expected>
#include <string>
#include <string_view>

namespace zarim {

// The text under `key` in a call's arguments (a view into `payload`), or the rejection text for a missing
// key, a value that is not a JSON string, or a byte payload.
std::expected<std::string_view, std::string> string_arg(const shell::invoke_payload& payload,
                                                        std::string_view command, std::string_view key);

} // namespace zarim
