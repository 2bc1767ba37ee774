#pragma once

#include "shell/error.hpp"

#include <cstdint>

namespace zarim::shell {

// The text of a failed credential call with Windows error `code`.
error credential_error_from_win32(std::uint32_t code);

} // namespace zarim::shell
