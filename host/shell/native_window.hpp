#pragma once

#include <string>

namespace zarim::shell {

// One top-level window with its web view, made by a backend for the application, which owns it.
// Main thread only.
class native_window {
public:
  virtual ~native_window() = default;

  // The address of the page last committed in the view; empty before the first. Read for the
  // access test of every call from the page.
  virtual const std::string& committed_uri() const = 0;
  virtual bool maximized() const = 0;
  virtual bool resizable() const = 0;
  virtual void minimize() = 0;
  virtual void toggle_maximize() = 0;
  // Asks the window to close as its close button does; the backend then reports close_requested
  // and, once the window is gone, destroyed.
  virtual void close() = 0;
  // Raises the window and gives it the keyboard focus.
  virtual void focus() = 0;
  // Moves the window with the pointer from the last button press in its view; false without one.
  virtual bool start_dragging() = 0;
  virtual void set_title(const std::string& title) = 0;
  // Scales the page by `factor` (1 for its own size), as the engine's page zoom: the page lays
  // itself out in the window's size divided by the factor.
  virtual void set_zoom(double factor) = 0;
  // Runs `script` in the page's top frame.
  virtual void evaluate(const std::string& script) = 0;
};

} // namespace zarim::shell
