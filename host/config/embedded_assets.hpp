#pragma once

#include "shell/assets.hpp"

namespace zarim::config {

// The built front-end, generated from its output directory at build time.
extern const shell::AssetTable embedded_assets;

} // namespace zarim::config
