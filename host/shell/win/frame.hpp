#pragma once

// The geometry of a window drawn without the system's frame: where its resize borders lie, and
// logical sizes in the pixels of the window's screen.
#include <windows.h>

namespace zarim::shell::win {

// What WM_NCHITTEST answers for screen point `p` of a frameless window with bounds `bounds`: a
// resize border or corner within `border` pixels of an edge, the client area elsewhere. A
// maximized window or one that cannot be resized has no borders.
LRESULT frame_hit(const RECT& bounds, POINT p, int border, bool resizable, bool maximized);

// The thickness of the resize border at `dpi`.
int resize_border(UINT dpi);

// `logical` pixels at `dpi`, rounded to the nearest device pixel.
int device_pixels(double logical, UINT dpi);
// `device` pixels at `dpi` in logical pixels, rounded.
int logical_pixels(int device, UINT dpi);

} // namespace zarim::shell::win
