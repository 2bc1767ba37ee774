#include "shell/win/frame.hpp"

#include <cmath>

namespace zarim::shell::win {

LRESULT frame_hit(const RECT& bounds, POINT p, int border, bool resizable, bool maximized) {
  if (!resizable || maximized) return HTCLIENT;
  bool left = p.x < bounds.left + border, right = p.x >= bounds.right - border;
  bool top = p.y < bounds.top + border, bottom = p.y >= bounds.bottom - border;
  if (top && left) return HTTOPLEFT;
  if (top && right) return HTTOPRIGHT;
  if (bottom && left) return HTBOTTOMLEFT;
  if (bottom && right) return HTBOTTOMRIGHT;
  if (top) return HTTOP;
  if (bottom) return HTBOTTOM;
  if (left) return HTLEFT;
  if (right) return HTRIGHT;
  return HTCLIENT;
}

int resize_border(UINT dpi) {
  return GetSystemMetricsForDpi(SM_CXSIZEFRAME, dpi) + GetSystemMetricsForDpi(SM_CXPADDEDBORDER, dpi);
}

int device_pixels(double logical, UINT dpi) { return static_cast<int>(std::lround(logical * dpi / 96.0)); }

int logical_pixels(int device, UINT dpi) {
  return dpi ? static_cast<int>(std::lround(device * 96.0 / dpi)) : device;
}

} // namespace zarim::shell::win
