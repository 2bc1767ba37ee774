#pragma once

#include "shell/app_handle.hpp"
#include "shell/invoke.hpp"
#include "shell/plugin.hpp"
#include "shell/window_event.hpp"

#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace zarim::shell {

// What the host adds to the shell before the application is built.
struct app_setup {
  /// In registration order.
  std::vector<plugin> plugins;
  state_registry state;
  /// The host-command table; without one, every host command answers "Command {} not found".
  invoke_handler on_invoke;
  std::vector<window_event_listener> window_listeners;
};

// Collects the host's additions on the main thread, before the build.
class builder {
public:
  builder& add_plugin(plugin p) {
    setup_.plugins.push_back(std::move(p));
    return *this;
  }
  // Registers the one state of type T; a second of the same type is a start-up fault.
  template <typename T> builder& manage(const std::shared_ptr<T>& value) {
    if (!setup_.state.manage(value))
      throw std::logic_error(std::string("state registered twice: ") + typeid(T).name());
    return *this;
  }
  builder& invoke_handler(shell::invoke_handler handler) {
    setup_.on_invoke = std::move(handler);
    return *this;
  }
  builder& on_window_event(window_event_listener listener) {
    setup_.window_listeners.push_back(std::move(listener));
    return *this;
  }

  app_setup take() && { return std::move(setup_); }

private:
  app_setup setup_;
};

} // namespace zarim::shell
