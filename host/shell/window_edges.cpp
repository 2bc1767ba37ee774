/*
 * Classifies a point by two depths, 5 from the border for the edge itself and 12 along it for the
 * corner, and tests corners first because a corner point also lies on an edge.
 */
#include "shell/window_edges.hpp"

namespace zarim::shell {

std::optional<window_edge> edge_at(double x, double y, double width, double height) {
  if (x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
  const bool west = x < resize_border, east = x >= width - resize_border;
  const bool north = y < resize_border, south = y >= height - resize_border;
  // Near a corner the band of either edge turns the corner, so the corner is easy to catch.
  const bool west_part = x < resize_corner, east_part = x >= width - resize_corner;
  const bool north_part = y < resize_corner, south_part = y >= height - resize_corner;
  // With an 800 by 600 window, (3, 10) gives north_west, (3, 12) gives west and (10, 10) gives
  // nothing, as it touches no border.
  if ((north && west_part) || (west && north_part)) return window_edge::north_west;
  if ((north && east_part) || (east && north_part)) return window_edge::north_east;
  if ((south && west_part) || (west && south_part)) return window_edge::south_west;
  if ((south && east_part) || (east && south_part)) return window_edge::south_east;
  if (north) return window_edge::north;
  if (south) return window_edge::south;
  if (west) return window_edge::west;
  if (east) return window_edge::east;
  return std::nullopt;
}

} // namespace zarim::shell
