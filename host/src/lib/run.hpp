#pragma once

#include "shell/assets.hpp"
#include "shell/builder.hpp"
#include "shell/context.hpp"

#include <functional>

namespace zarim {

// Builds the application and hands the main thread to the event loop; does not return.
[[noreturn]] void run();

using context_factory = std::function<shell::AppContext(const shell::AssetTable&)>;

// The steps of `run` after registration: builds the context with `build` on a thread of its
// own (8 MiB stack), then the application, then runs it. A failure prints its message to
// standard error and ends the process with exit code 101, before any window opens.
[[noreturn]] void launch(shell::builder builder, const context_factory& build,
                         const shell::AssetTable& assets);

} // namespace zarim
