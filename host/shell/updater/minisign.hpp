#pragma once

#include "shell/error.hpp"

#include <expected>
#include <string_view>

namespace zarim::shell::updater {

// Checks `data` against a minisign signature. `pubkey` and `signature` are the base64 texts of a
// public-key file and of a signature file; both algorithms ("Ed" over the data, "ED" over its
// BLAKE2b-512 digest) are accepted, and the trusted comment must carry a valid global signature.
std::expected<void, error> verify_minisign(std::string_view data, std::string_view pubkey,
                                           std::string_view signature);

} // namespace zarim::shell::updater
