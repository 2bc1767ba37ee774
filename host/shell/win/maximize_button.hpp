#pragma once

#include <windows.h>

#include <functional>

namespace zarim::shell::win {

// The class of every window's maximise button; registered with the windows' own class.
inline constexpr wchar_t maximize_button_class[] = L"Zarim.MaximizeButton";

// What the maximise button tells its window.
struct maximize_button_events {
  // A press and release on the button.
  std::function<void()> clicked;
  // The pointer came over the button (true) or left it (false).
  std::function<void(bool)> hovered;
};

// Windows offers its snap layouts over a window's maximise button only where the window's hit test
// answers HTMAXBUTTON; over a page's own button that hit test is the web view's, which knows
// nothing of it. This child window lies over the page's button, above the web view, and answers
// for it as the system's maximise button. It draws nothing, so the page's button shows through;
// its clicks and the pointer's coming and going go to `events`.
class maximize_button {
public:
  maximize_button(HWND parent, HINSTANCE instance, maximize_button_events events);
  maximize_button(const maximize_button&) = delete;
  maximize_button& operator=(const maximize_button&) = delete;
  ~maximize_button();

  HWND handle() const { return hwnd_; }
  // Lays the button over `area` of the parent's client area, above its other children.
  void place(const RECT& area);

private:
  friend bool register_maximize_button_class(HINSTANCE instance);
  static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
  void set_hovered(bool hovered);

  maximize_button_events events_;
  HWND hwnd_ = nullptr;
  bool pressed_ = false;
  bool hovered_ = false;
};

// Registers the button's class; once per process.
bool register_maximize_button_class(HINSTANCE instance);

} // namespace zarim::shell::win
