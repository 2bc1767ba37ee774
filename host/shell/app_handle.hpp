#pragma once

#include "shell/error.hpp"
#include "shell/invoke.hpp"

#include <nlohmann/json.hpp>

#include <any>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace zarim::shell {

// Managed state found by type. Filled before the event loop starts; read from any thread
// (entries are never removed, and each state type guards its own fields).
class state_registry {
public:
  // Registers `value` under its type; a second registration of the same type is refused.
  template <typename T> bool manage(const std::shared_ptr<T>& value) {
    return entries_.try_emplace(std::type_index(typeid(T)), value).second;
  }
  template <typename T> std::shared_ptr<T> find() const {
    auto it = entries_.find(std::type_index(typeid(T)));
    if (it == entries_.end()) return nullptr;
    return std::any_cast<std::shared_ptr<T>>(it->second);
  }

private:
  std::unordered_map<std::type_index, std::any> entries_;
};

// What host code may ask of the running application. Lives on the main thread: call its
// window methods only there.
class app_handle {
public:
  virtual ~app_handle() = default;

  virtual state_registry& state() = 0;

  // Labels of the windows that carry a web view, at the time of the call.
  virtual std::vector<std::string> webview_windows_snapshot() const = 0;

  // Sends the window the same close request its close button sends.
  virtual std::expected<void, error> window_close_request(std::string_view label) = 0;

  // Sets the page zoom of the window's web view to `factor`.
  virtual std::expected<void, error> set_window_zoom(std::string_view label, double factor) = 0;

  // Runs `task` on the shell's task pool (started on first use).
  virtual void spawn(std::function<void()> task) = 0;

  // Runs `task` on the task pool for the call `responder` answers: what the task throws rejects
  // the call with its text. Safe from any thread.
  void spawn_call(invoke_responder responder, std::function<void()> task) {
    spawn([responder = std::move(responder), task = std::move(task)] { reject_thrown(responder, task); });
  }

  // Runs the page callback `callback` (an id the bridge's transformCallback gave the page) in the
  // window's page with `payload`. Safe from any thread; the callbacks run on the main thread in
  // the order of these calls. A window that is gone drops them.
  virtual void run_page_callback(std::string window_label, std::uint64_t callback,
                                 nlohmann::json payload) = 0;
};

} // namespace zarim::shell
