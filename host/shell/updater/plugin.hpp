#pragma once

#include "shell/plugin.hpp"
#include "shell/updater/http.hpp"

namespace zarim::shell::updater {

// The "updater" plug-in: check, download, install and download_and_install. Set up from the
// configuration's "updater" entry when the application is built; each command runs on the shell's
// task pool and answers from there. `onEvent` is a page callback id for the progress messages.
// Servers are checked against the system's store, and the backend's host also against the
// certificate the web views accept for it.
plugin make_updater_plugin();

} // namespace zarim::shell::updater
