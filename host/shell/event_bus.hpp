#pragma once

#include "shell/plugin.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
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
// To the window: {hovered}, whether the pointer is over its maximise button. On Windows the shell
// answers for the button, so the page never sees the pointer there.
inline constexpr std::string_view maximize_hover_event = "zarim://maximize-button-hover";

// Events the pages emit for the shell itself, which hears them besides the pages' listeners.
inline constexpr std::string_view theme_event = "zarim://theme"; // "light" or "dark": the pages' theme
// The calling window's maximise button, {x, y, width, height} in the page's pixels, or null once
// the page draws none.
inline constexpr std::string_view maximize_button_event = "zarim://maximize-button";

// The shell's own handler of an event the pages emit: the emitting window and the payload.
using shell_listener = std::function<void(const std::string& window_label, const nlohmann::json& payload)>;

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

  // The shell hears every emit of `event` from a page, to every window or to one, through
  // `handler`; a second handler of the same event replaces the first.
  void listen_in_shell(std::string event, shell_listener handler);
  // Runs the shell's handler of `event`, if it has one, for an emit from window `window_label`.
  void tell_shell(const std::string& window_label, std::string_view event,
                  const nlohmann::json& payload) const;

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
  std::map<std::string, shell_listener, std::less<>> shell_listeners_;
  std::uint64_t next_id_ = 1;
};

// The "event" plug-in over a bus: listen, unlisten, emit, emit_to. `deliver` runs each callback.
plugin make_event_plugin(const std::shared_ptr<event_bus>& bus,
                         const std::function<void(const event_delivery&)>& deliver);

} // namespace zarim::shell
