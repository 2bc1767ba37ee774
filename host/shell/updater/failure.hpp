#pragma once

#include "shell/error.hpp"

#include <expected>
#include <string>
#include <string_view>

namespace zarim::shell::updater {

// A failure with the text the page sees and no platform code.
inline std::unexpected<error> fail(std::string_view message) {
  return std::unexpected(error{std::string(message), std::nullopt});
}

} // namespace zarim::shell::updater
