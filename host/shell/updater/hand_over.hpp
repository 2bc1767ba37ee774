#pragma once

#include "shell/error.hpp"
#include "shell/updater/config.hpp"
#include "shell/updater/installer.hpp"

namespace zarim::shell::updater {

// Writes the installer into a new temporary folder, starts it and ends the process at once with
// exit code 0. Returns only when the hand-over could not be made; the host then keeps running.
// Called on the task that runs the install command.
error hand_over(const installer_file& file, const config& cfg);

} // namespace zarim::shell::updater
