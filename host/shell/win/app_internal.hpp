#pragma once

#include "shell/app_handle.hpp"

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

namespace zarim::shell::win {

// The window of a label, or null; `app` is the running application. Main thread only.
HWND window_handle(app_handle& app, std::string_view label);

// Shows a notification-area balloon with `title` and `body`; the icon goes once the balloon
// has gone. Main thread only.
bool show_balloon(app_handle& app, const std::wstring& title, const std::wstring& body);

// Runs `job` on a later turn of the window loop, on the main thread.
void post_job(app_handle& app, std::function<void()> job);

// Lets go of the single-instance claim, so that a new start of the program runs on its own.
void release_instance(app_handle& app);

// Ends the event loop; the process then exits with `code`. Main thread only.
inline void end_loop(int code) { PostQuitMessage(code); }

} // namespace zarim::shell::win
