// The Windows backend as far as it goes without a web view: a second start hands its arguments
// to the running instance and ends, the plug-ins are configured as on every platform, then
// starting the platform tells the user that the window is not part of this build, and the start
// fails.
#include "shell/app.hpp"
#include "shell/application_base.hpp"
#include "shell/plugins.hpp"
#include "shell/win/single_instance.hpp"
#include "shell/win/wide.hpp"

#include <windows.h>

#include <cstdlib>

namespace zarim::shell {

class application : public application_base {
public:
  application(app_setup setup, AppContext context)
      : application_base(std::move(setup), std::move(context), platform::downloads_folder) {}
  ~application() override { release_windows(); }
  application(const application&) = delete;
  application& operator=(const application&) = delete;

private:
  // A later start hands its arguments over through the session's named mutex and message window.
  // Without them (the mutex cannot be made) there is no rule to keep, and this one runs.
  bool claim_instance() override {
    auto claimed = win::single_instance::claim(
        L"Zarim.Desktop", win::command_line_arguments(),
        [this](std::vector<std::string> arguments) { on_second_instance(arguments); });
    if (!claimed) return true;
    if (!*claimed) return false;
    instance_ = std::move(*claimed);
    return true;
  }
  std::expected<void, error> start_platform() override {
    constexpr std::string_view text = "The Zarim window is not part of this Windows build yet.";
    MessageBoxW(nullptr, win::widen(text).c_str(), L"Zarim", MB_OK | MB_ICONINFORMATION);
    return std::unexpected(error{std::string(text)});
  }
  std::unique_ptr<native_window> make_window(const WindowConfig&) override { return nullptr; }
  // Without a started platform there is no loop to post to or to end.
  void post(std::function<void()>) override {}
  void end_loop(int code) override { std::exit(code); }

  // Held while the application lives.
  std::unique_ptr<win::single_instance> instance_;
};

void application_deleter::operator()(application* app) const { delete app; }

std::expected<application_ptr, error> app_build(app_setup setup, AppContext context) {
  application_ptr app{new application(std::move(setup), std::move(context))};
  if (auto started = app->start(); !started) return std::unexpected(started.error());
  return app;
}

// A handed-over start ends here with 0, and so, until the window exists, does every other.
void app_run(application_ptr) { std::exit(0); }

// The window-bound plug-ins come with the web view window; until then they hold no command.
plugin dialog_plugin(const std::shared_ptr<fs_scope>&) {
  return {.name = "dialog", .commands = {}, .configure = {}};
}
plugin notification_plugin() { return {.name = "notification", .commands = {}, .configure = {}}; }
plugin process_plugin() { return {.name = "process", .commands = {}, .configure = {}}; }

} // namespace zarim::shell
