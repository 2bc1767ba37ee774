/*
 * Decides which pixels of a window act as resize borders, how much room that leaves for the view,
 * and how sizes convert between device and logical pixels. Edges are looked up in logical units,
 * at 96 to the inch, so edge_at needs no DPI. view_area probes with frame_hit itself, which keeps
 * the two in agreement.
 */
#include "shell/win/frame.hpp"

#include "shell/window_edges.hpp"

#include <cmath>

namespace zarim::shell::win {
namespace {

LRESULT hit_of(window_edge edge) {
  switch (edge) {
  case window_edge::north_west:
    return HTTOPLEFT;
  case window_edge::north:
    return HTTOP;
  case window_edge::north_east:
    return HTTOPRIGHT;
  case window_edge::west:
    return HTLEFT;
  case window_edge::east:
    return HTRIGHT;
  case window_edge::south_west:
    return HTBOTTOMLEFT;
  case window_edge::south:
    return HTBOTTOM;
  case window_edge::south_east:
    return HTBOTTOMRIGHT;
  }
  return HTCLIENT;
}

// At 144 dpi, 12 device pixels are 8 logical ones.
double to_logical(LONG device, UINT dpi) { return device * 96.0 / dpi; }

} // namespace

LRESULT frame_hit(const RECT& bounds, POINT p, UINT dpi, bool resizable, bool maximized) {
  // A zero dpi is turned away here, before to_logical divides by it.
  if (!resizable || maximized || !dpi) return HTCLIENT;
  const auto edge =
      edge_at(to_logical(p.x - bounds.left, dpi), to_logical(p.y - bounds.top, dpi),
              to_logical(bounds.right - bounds.left, dpi), to_logical(bounds.bottom - bounds.top, dpi));
  return edge ? hit_of(*edge) : HTCLIENT;
}

// Each side gives up the pixels the hit test answers with a border at its middle, so that the
// band is the window's own and the view takes none of it.
RECT view_area(const RECT& client, UINT dpi, bool resizable, bool maximized) {
  RECT area = client;
  // Each side stops at the middle, so a window smaller than its borders gives at worst an empty
  // area, not an inverted one.
  const LONG mid_x = (client.left + client.right) / 2, mid_y = (client.top + client.bottom) / 2;
  auto border = [&](LONG x, LONG y) {
    return frame_hit(client, {x, y}, dpi, resizable, maximized) != HTCLIENT;
  };
  while (area.left < mid_x && border(area.left, mid_y))
    ++area.left;
  while (area.top < mid_y && border(mid_x, area.top))
    ++area.top;
  // Right and bottom are exclusive, so the last pixel inside is one less.
  while (area.right > mid_x && border(area.right - 1, mid_y))
    --area.right;
  while (area.bottom > mid_y && border(mid_x, area.bottom - 1))
    --area.bottom;
  return area;
}

int maximized_overhang(UINT dpi) {
  return GetSystemMetricsForDpi(SM_CXSIZEFRAME, dpi) + GetSystemMetricsForDpi(SM_CXPADDEDBORDER, dpi);
}

int device_pixels(double logical, UINT dpi) { return static_cast<int>(std::lround(logical * dpi / 96.0)); }

// 100 device pixels at 144 dpi are 66.7, rounded to 67; with a zero dpi the value passes through
// unchanged.
int logical_pixels(int device, UINT dpi) {
  return dpi ? static_cast<int>(std::lround(device * 96.0 / dpi)) : device;
}

} // namespace zarim::shell::win
