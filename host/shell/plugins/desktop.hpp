#pragma once

// What the dialog, notification and process plug-ins ask of the platform: each backend shows
// them with its own toolkit, and the plug-ins' tables (shell/plugins.hpp) do the rest the same
// way everywhere. Main thread only.
#include "shell/app_handle.hpp"
#include "shell/error.hpp"
#include "shell/plugins/dialog_requests.hpp"

#include <expected>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zarim::shell::platform {

/// The paths the user picked in a file dialog; none when they cancelled.
using picked_paths = std::expected<std::vector<std::filesystem::path>, error>;

/// Shows the file dialog `request` asks for over window `window_label` (or none), and hands what
/// the user picked to `done`, once, when the dialog has gone; an error when it could not be shown.
void show_file_dialog(app_handle& app, const std::string& window_label, const file_dialog_request& request,
                      const std::function<void(picked_paths)>& done);

/// Shows the message box `request` asks for over window `window_label`, and hands `done` whether
/// the user closed it with OK, once, when it has gone.
void show_message_dialog(app_handle& app, const std::string& window_label,
                         const message_dialog_request& request, const std::function<void(bool ok)>& done);

/// Whether the desktop shows notifications.
bool notifications_available();
/// Shows a desktop notification.
std::expected<void, error> show_notification(app_handle& app, const notification_request& request);

/// Starts the program again, as a process of its own: the running one is about to end.
std::expected<void, error> start_again(app_handle& app);
/// Ends the event loop; the process then exits with `code`.
void end_loop(int code);

} // namespace zarim::shell::platform
