/*
 * Filters window events down to the destruction of "main" and winds down what depends on it,
 * ignoring whether each panel's close request succeeds.
 */
#include "src/lib/window_rule.hpp"

#include "src/lib/connector_commands.hpp"

namespace zarim {

void handle_window_event(shell::app_handle& app, const shell::window_event& event) {
  if (event.kind != shell::window_event_kind::destroyed || event.label != "main") return;
  stop_connector(app);
  for (const auto& label : app.webview_windows_snapshot()) {
    if (label.starts_with("panel-")) (void)app.window_close_request(label);
  }
}

} // namespace zarim
