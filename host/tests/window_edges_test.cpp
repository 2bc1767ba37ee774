#include "shell/window_edges.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

using zarim::shell::edge_at;
using zarim::shell::window_edge;

struct edge_case {
  double x, y;
  std::optional<window_edge> edge;
};

// A 960 x 600 window: the 5 px band along each side resizes, and within 12 px of a corner either
// side's band resizes diagonally.
TEST(WindowEdges, TheBandAlongEachSideAndNearEachCornerResizes) {
  const edge_case cases[] = {
      {480, 0, window_edge::north},
      {480, 4.9, window_edge::north},
      {480, 5, std::nullopt},
      {480, 599, window_edge::south},
      {480, 595, window_edge::south},
      {480, 594.9, std::nullopt},
      {0, 300, window_edge::west},
      {959, 300, window_edge::east},
      {954.9, 300, std::nullopt},
      {0, 0, window_edge::north_west},
      {11, 2, window_edge::north_west},
      {2, 11, window_edge::north_west},
      {12, 2, window_edge::north},
      {2, 12, window_edge::west},
      {959, 0, window_edge::north_east},
      {948, 1, window_edge::north_east},
      {947.9, 1, window_edge::north},
      {0, 599, window_edge::south_west},
      {959, 599, window_edge::south_east},
      {958, 590, window_edge::south_east},
      {11, 11, std::nullopt},
      {480, 300, std::nullopt},
      {-1, 300, std::nullopt},
      {960, 300, std::nullopt},
      {480, 600, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(edge_at(c.x, c.y, 960, 600), c.edge) << c.x << ", " << c.y;
}

// In a window too small for two corners a side's band is all corner.
TEST(WindowEdges, ASmallWindowStillHasItsCorners) {
  EXPECT_EQ(edge_at(10, 0, 20, 20), window_edge::north_west);
  EXPECT_EQ(edge_at(19, 10, 20, 20), window_edge::north_east);
  EXPECT_EQ(edge_at(10, 10, 20, 20), std::nullopt);
}

} // namespace
