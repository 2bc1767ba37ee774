#pragma once

#include <optional>

namespace zarim::shell {

// The edges and corners by which a frameless window is resized, as the system's frame offers them.
enum class window_edge { north_west, north, north_east, west, east, south_west, south, south_east };

// How far in from the window's border a press resizes, and how far along an edge its corner reaches.
inline constexpr double resize_border = 5;
inline constexpr double resize_corner = 12;

// The edge or corner under the point (`x`, `y`) of a window `width` by `height`, the point taken
// from the window's top-left corner; none inside the window's body or outside the window.
std::optional<window_edge> edge_at(double x, double y, double width, double height);

} // namespace zarim::shell
