#pragma once

// The system's file dialog as a page's request sets it up, and what the user picked in it.
#include "shell/plugins/dialog_requests.hpp"

#include <windows.h>

#include <shobjidl.h>

#include <filesystem>
#include <vector>

namespace zarim::shell::win {

// Sets up a file dialog made for `request`: its options, title, filters, start folder and name,
// and for a save the extension a name typed without one gets: the first filter's first.
void set_up_file_dialog(IFileDialog* dialog, const file_dialog_request& request);

// The paths the user picked in a dialog that was shown and closed with its button.
std::vector<std::filesystem::path> picked_in(IFileDialog* dialog, bool save);

} // namespace zarim::shell::win
