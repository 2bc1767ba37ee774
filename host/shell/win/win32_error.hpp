#pragma once

#include "shell/error.hpp"

#include <cstdint>

namespace zarim::shell {

// The system's description of Windows error `code`, with its code.
error from_win32(std::uint32_t code);

} // namespace zarim::shell
