#pragma once

#include "shell/plugin.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zarim::shell {

// Events the shell itself emits to the pages.
inline constexpr std::string_view resize_event = "zarim://resize";       // to the window: {width, height}
inline constexpr std::string_view destroyed_event = "zarim://destroyed"; // to every window: {label}
// To the window the files were dropped on: {paths, position: {x, y}}.
inline constexpr std::string_view drop_event = "zarim://drag-drop";

// Which emits a listener hears besides those to every window.
struct event_target {
  enum class kind {
    /// Emits to every window and those addressed to the listener's own window.
    any,
    /// Emits to every window and those addressed to `label`.
    window,
  };
  kind where = kind::any;
  std::string label;
};

// One callback to run in one window's page: `message` is {event, id, payload}.
struct event_delivery {
  std::string window_label;
  std::uint64_t handler = 0;
  nlohmann::json message;
};

// The one event bus across all windows. Main thread only.
class event_bus {
public:
  // Registers page callback `handler` of `window_label`; returns the listener's id.
  std::uint64_t listen(std::string window_label, std::string event, event_target target,
                       std::uint64_t handler);
  void unlisten(std::string_view event, std::uint64_t id);
  // Drops every listener of a window that is gone.
  void forget_window(std::string_view window_label);

  // The callbacks an emit reaches: to every window, or addressed to one window. The payload is
  // moved into the last delivery and copied only for the others.
  std::vector<event_delivery> emit(std::string_view event, nlohmann::json payload) const;
  std::vector<event_delivery> emit_to(std::string_view window_label, std::string_view event,
                                      nlohmann::json payload) const;

private:
  struct listener {
    std::uint64_t id;
    std::string window_label;
    std::string event;
    event_target target;
    std::uint64_t handler;
  };
  std::vector<event_delivery> deliveries(std::string_view event, nlohmann::json payload,
                                         const std::string_view* addressed_to) const;

  std::vector<listener> listeners_;
  std::uint64_t next_id_ = 1;
};

// The "event" plug-in over a bus: listen, unlisten, emit, emit_to. `deliver` runs each callback.
plugin make_event_plugin(const std::shared_ptr<event_bus>& bus,
                         const std::function<void(const event_delivery&)>& deliver);

} // namespace zarim::shell
