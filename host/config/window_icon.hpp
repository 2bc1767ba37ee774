#pragma once

#include <array>
#include <cstdint>

namespace zarim::config {

// The first (32 x 32) image of icons/icon.ico as RGBA pixels, rows from the top; generated.
extern const std::array<std::uint8_t, std::size_t{32} * 32 * 4> default_window_icon_rgba;

} // namespace zarim::config
