#pragma once

#include "shell/app_handle.hpp"
#include "shell/window_event.hpp"

namespace zarim {

// The host's window-event listener. When the window "main" is destroyed it stops the connector,
// then asks every "panel-" window to close; other windows stay. Called on the main thread.
void handle_window_event(shell::app_handle& app, const shell::window_event& event);

} // namespace zarim
