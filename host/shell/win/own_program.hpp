#pragma once

#include "shell/error.hpp"

#include <expected>
#include <filesystem>

namespace zarim::shell::win {

// The path of the running program, however long.
std::expected<std::filesystem::path, error> own_program_path();

} // namespace zarim::shell::win
