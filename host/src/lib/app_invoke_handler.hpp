#pragma once

#include "shell/app_handle.hpp"
#include "shell/invoke.hpp"

namespace zarim {

// The host's command table: secure_get, secure_set, secure_delete, start_connector,
// stop_connector, connector_running and set_zoom (the calling window's page zoom). Called by the
// shell on the main thread. The connector's commands and set_zoom run there to their end; the credential
// store's are handed to the task pool, one at a time in the order they came, and answered when done. Each
// call is answered once. False, without an answer, for any other name.
bool app_invoke_handler(shell::app_handle& app, shell::invoke_call& call);

} // namespace zarim
