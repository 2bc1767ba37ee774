#include "shell/win/maximize_button.hpp"

#include <utility>

namespace zarim::shell::win {

bool register_maximize_button_class(HINSTANCE instance) {
  WNDCLASSEXW c{};
  c.cbSize = sizeof c;
  c.lpfnWndProc = &maximize_button::procedure;
  c.hInstance = instance;
  c.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // the standard arrow
  c.lpszClassName = maximize_button_class;
  return RegisterClassExW(&c) != 0;
}

// Layered without a redirection bitmap: the window has no surface, so nothing of it is drawn,
// and still takes the pointer over its whole rectangle.
maximize_button::maximize_button(HWND parent, HINSTANCE instance, maximize_button_events events)
    : events_(std::move(events)) {
  hwnd_ = CreateWindowExW(WS_EX_LAYERED | WS_EX_NOREDIRECTIONBITMAP, maximize_button_class, L"",
                          WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent, nullptr, instance, nullptr);
  if (hwnd_) SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

maximize_button::~maximize_button() {
  if (!hwnd_) return;
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
}

void maximize_button::place(const RECT& area) {
  if (!hwnd_) return;
  // The web view's windows arrive after the button and would cover it: each placing raises it.
  SetWindowPos(hwnd_, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void maximize_button::set_hovered(bool hovered) {
  if (hovered == hovered_) return;
  hovered_ = hovered;
  if (events_.hovered) events_.hovered(hovered);
}

LRESULT CALLBACK maximize_button::procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<maximize_button*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
  // Destroyed with its parent, the window is gone before the button.
  if (message == WM_NCDESTROY) {
    self->hwnd_ = nullptr;
    return DefWindowProcW(hwnd, message, wparam, lparam);
  }
  return self->handle(message, wparam, lparam);
}

LRESULT maximize_button::handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
  case WM_NCHITTEST:
    return HTMAXBUTTON;
  case WM_NCMOUSEMOVE:
    if (!hovered_) {
      TRACKMOUSEEVENT leave{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_NONCLIENT, hwnd_, 0};
      TrackMouseEvent(&leave);
    }
    set_hovered(true);
    return 0;
  case WM_NCMOUSELEAVE:
    pressed_ = false;
    set_hovered(false);
    return 0;
  case WM_NCLBUTTONDOWN:
  case WM_NCLBUTTONDBLCLK:
    pressed_ = true;
    return 0;
  case WM_NCLBUTTONUP:
    // A click is a press and a release both on the button, as with the system's own.
    if (std::exchange(pressed_, false) && events_.clicked) events_.clicked();
    return 0;
  default:
    break;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

} // namespace zarim::shell::win
