#pragma once

#include "shell/app_handle.hpp"
#include "shell/builder.hpp"
#include "shell/call_order.hpp"
#include "shell/context.hpp"
#include "shell/dispatch.hpp"
#include "shell/error.hpp"
#include "shell/event_bus.hpp"
#include "shell/native_window.hpp"
#include "shell/plugins.hpp"
#include "shell/task_pool.hpp"
#include "shell/window_config.hpp"
#include "shell/window_event.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zarim::shell {

// What every window backend shares: the plug-ins and their set-up, the core plug-ins (window,
// webview, event, app, path), the one path of page calls, the windows by label with their label
// rule, and the fan-out of window events. A backend derives from it, fills in the four platform
// hooks, and reports what its windows do through the `on_` methods. Main thread only, except
// where a method says otherwise.
class application_base : public app_handle {
public:
  application_base(const application_base&) = delete;
  application_base& operator=(const application_base&) = delete;
  ~application_base() override;

  // Claims the single instance (handing over to a running one instead), configures the plug-ins
  // in registration order (the core ones first), starts the platform and opens the configured
  // windows. Fails when a plug-in name repeats, a plug-in rejects its
  // settings (before the platform starts) or the platform or a window cannot start.
  std::expected<void, error> start();

  state_registry& state() override { return setup_.state; }
  std::vector<std::string> webview_windows_snapshot() const override;
  std::expected<void, error> window_close_request(std::string_view label) override;
  // Safe from any thread.
  void spawn(std::function<void()> task) override { pool_.spawn(std::move(task)); }
  // Safe from any thread.
  void run_page_callback(std::string window_label, std::uint64_t callback, nlohmann::json payload) override;

  // True when another instance of the application was running at start(): this one handed it
  // over, opened nothing, and is to exit with 0.
  bool handed_over() const { return handed_over_; }

  // A later start of the application handed its `arguments` to this one: the main window (or,
  // without one, the first window) comes to the front.
  void on_second_instance(const std::vector<std::string>& arguments);

  // Opens a window for `config` when its label is well formed and not taken.
  std::expected<void, error> open_window(const WindowConfig& config);
  // The window of `label`, or null.
  native_window* find(std::string_view label) const;

  const AppContext& context() const { return context_; }
  // The key of window `label`'s bridge script, which it attaches to every call: each window has
  // its own, made when the window opens. Empty for a label the application does not hold.
  const std::string& invocation_key(std::string_view label) const;

  // A page of window `label` called the shell; `responder` answers it once. A call from a window
  // the application does not hold, from a document that is not of the application's origin, or
  // without the window's key is dropped unanswered. A window's calls run in the order they came;
  // a large arguments text is read off the main thread first.
  void on_page_call(const std::string& label, ipc_message message, invoke_responder responder);
  // Window `label` changed. After destroyed the window is released on a later turn of the loop;
  // when the last one is gone the loop ends with code 0. By value: the label may live in the
  // window that is being destroyed.
  void on_window_event(std::string label, window_event_kind kind);
  // The window's size or maximized state changed.
  void on_resized(const std::string& label, int width, int height);
  // The user dropped files or folders on window `label` at `where`: they and everything below the
  // folders join the fs plug-in's paths, and then the window's own listeners hear of them, so
  // that its page can read them through the fs plug-in.
  void on_files_dropped(const std::string& label, const std::vector<std::filesystem::path>& paths,
                        drop_point where);
  // A link in a page leads outside the application origin: it goes through the opener's own
  // command, with the same test and the same message.
  void on_outside_link(const std::string& uri);
  // A frame of a window is about to load `uri`, whatever started it: true lets it. An
  // address outside the application's origin is refused; an http or https one is handed to
  // the opener.
  bool on_navigation(const std::string& uri);

protected:
  // `downloads` gives the user's Downloads folder to the path plug-in.
  application_base(app_setup setup, AppContext context, downloads_fn downloads);

  // The backend hears every emit of `event` from a page through `handler`.
  void listen_in_shell(std::string event, shell_listener handler) {
    bus_->listen_in_shell(std::move(event), std::move(handler));
  }
  // Emits `event` to the listeners of window `label`.
  void emit_to_window(const std::string& label, std::string_view event, nlohmann::json payload);

  // Releases every window, destroyed or not; a backend calls it from its destructor, while what
  // its windows refer to still exists.
  void release_windows();

  // Claims the one instance the application may run per user session, first thing in start().
  // False when another instance holds it: the backend has handed it this process's arguments,
  // and start() then does nothing more.
  virtual bool claim_instance() = 0;
  // Starts the platform (display, web context); called once by start(), after the plug-ins are
  // configured and before any window opens.
  virtual std::expected<void, error> start_platform() = 0;
  // The platform's start-up work that can wait until the first windows are loading: called once
  // by start(), after they opened and before the event loop runs.
  virtual std::expected<void, error> finish_platform() { return {}; }
  // Makes the window with its web view for `config`; the label is checked and free.
  virtual std::unique_ptr<native_window> make_window(const WindowConfig& config) = 0;
  // Runs `job` on the main thread on a later turn of the loop, in the order of the posts. Safe
  // from any thread.
  virtual void post(std::function<void()> job) = 0;
  // Ends the event loop; the process then exits with `code`.
  virtual void end_loop(int code) = 0;

private:
  std::vector<plugin> core_plugins();
  std::expected<native_window*, error> target_of(const command_call& call, std::string_view command) const;
  void deliver(const event_delivery& d);
  const plugin* find_plugin(std::string_view name) const;

  app_setup setup_;
  AppContext context_;
  downloads_fn downloads_;
  std::map<std::string, std::string, std::less<>> invocation_keys_;
  std::vector<plugin> plugins_;
  std::unique_ptr<dispatcher> dispatcher_;
  call_order calls_;
  std::shared_ptr<event_bus> bus_ = std::make_shared<event_bus>();
  std::map<std::string, std::unique_ptr<native_window>, std::less<>> windows_;
  // Destroyed windows, released on a later turn (they are still inside their destroy handler).
  std::vector<std::unique_ptr<native_window>> destroyed_;
  task_pool pool_;
  bool handed_over_ = false;
};

} // namespace zarim::shell
