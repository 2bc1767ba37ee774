// The Windows backend as far as it goes without a web view: the program starts, builds its
// context, and tells the user that its window is not part of this build.
#include "shell/app.hpp"
#include "shell/plugins.hpp"
#include "shell/win/wide.hpp"

#include <windows.h>

#include <cstdlib>

namespace zarim::shell {

class application {};

void application_deleter::operator()(application* app) const { delete app; }

std::expected<application_ptr, error> app_build(app_setup, AppContext) {
  constexpr std::string_view text = "The Zarim window is not part of this Windows build yet.";
  MessageBoxW(nullptr, win::widen(text).c_str(), L"Zarim", MB_OK | MB_ICONINFORMATION);
  return std::unexpected(error{std::string(text)});
}

void app_run(application_ptr) { std::exit(0); }

// The window-bound plug-ins come with the web view window; until then they hold no command.
plugin dialog_plugin(const std::shared_ptr<fs_scope>&) { return {.name = "dialog", .commands = {}, .configure = {}}; }
plugin notification_plugin() { return {.name = "notification", .commands = {}, .configure = {}}; }
plugin process_plugin() { return {.name = "process", .commands = {}, .configure = {}}; }

} // namespace zarim::shell
