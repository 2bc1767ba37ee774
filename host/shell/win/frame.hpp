#pragma once

// The geometry of a window drawn without the system's frame: where its resize borders lie, what
// its web view covers, and logical sizes in the pixels of the window's screen.
#include <windows.h>

namespace zarim::shell::win {

// What WM_NCHITTEST answers for screen point `p` of a frameless window with bounds `bounds` on a
// screen of `dpi`: the resize border or corner the shell's edge rule finds there, in logical
// pixels, and the client area elsewhere. A maximized window or one that cannot be resized has no
// borders.
LRESULT frame_hit(const RECT& bounds, POINT p, UINT dpi, bool resizable, bool maximized);

// The part of a frameless window's client area `client` that its web view covers: all of it but
// the pixels `frame_hit` gives to the borders, which the view would otherwise take from them.
RECT view_area(const RECT& client, UINT dpi, bool resizable, bool maximized);

// How far the system's frame of a maximized window reaches beyond the screen's edge at `dpi`.
int maximized_overhang(UINT dpi);

// `logical` pixels at `dpi`, rounded to the nearest device pixel.
int device_pixels(double logical, UINT dpi);
// `device` pixels at `dpi` in logical pixels, rounded.
int logical_pixels(int device, UINT dpi);

} // namespace zarim::shell::win
