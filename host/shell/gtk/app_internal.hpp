#pragma once

#include "shell/app_handle.hpp"

#include <gtk/gtk.h>

#include <string_view>

namespace zarim::shell::gtk {

// The GTK window of a label, or null; `app` is the running application. Main thread only.
GtkWindow* window_widget(app_handle& app, std::string_view label);

// Ends the event loop; the process then exits with `code`. Main thread only.
void end_loop(int code);

} // namespace zarim::shell::gtk
