#pragma once

#include <functional>
#include <string>

namespace zarim::shell {

enum class window_event_kind {
  /// The user or a page asked the window to close; it still exists.
  close_requested,
  /// The window is gone.
  destroyed,
  /// The window's size or maximized state changed.
  resized,
  /// The window gained or lost the keyboard focus.
  focus_changed,
};

struct window_event {
  std::string label;
  window_event_kind kind;
};

// Where files were dropped on a window: in the page's pixels, from the top-left corner of its view.
struct drop_point {
  double x = 0;
  double y = 0;
};

class app_handle;

// Called on the main thread for the events of every window.
using window_event_listener = std::function<void(app_handle&, const window_event&)>;

} // namespace zarim::shell
