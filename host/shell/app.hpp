#pragma once

#include "shell/builder.hpp"
#include "shell/context.hpp"
#include "shell/error.hpp"

#include <expected>
#include <memory>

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

} // namespace zarim::shell
