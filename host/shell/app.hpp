#pragma once

#include "shell/builder.hpp"
#include "shell/context.hpp"
#include "shell/error.hpp"

#include <expected>
#include <memory>
#include <string_view>

namespace zarim::shell {

// The built application; defined by the platform backend.
class application;

struct application_deleter {
  void operator()(application* app) const;
};
using application_ptr = std::unique_ptr<application, application_deleter>;

// Creates the event loop on the calling (main) thread, configures the plug-ins in order and
// opens the configured windows. Fails when the platform cannot start or a plug-in rejects its
// settings; opens no window then.
std::expected<application_ptr, error> app_build(app_setup setup, AppContext context);

// Runs the event loop on the main thread until it ends, then ends the process with its code.
[[noreturn]] void app_run(application_ptr app);

// Shows the reason a start failed where the platform's user sees it, beside standard error: a
// message box on Windows; nothing more on Linux.
void show_start_failure(std::string_view title, std::string_view reason);

} // namespace zarim::shell
