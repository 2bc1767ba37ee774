#pragma once

#include "shell/app_handle.hpp"
#include "shell/invoke.hpp"

namespace zarim {

// The host's command table: secure_get, secure_set, secure_delete, start_connector,
// stop_connector and connector_running. Called by the shell on the main thread; runs the command
// to its end and answers once. False, without an answer, for any other name.
bool app_invoke_handler(shell::app_handle& app, shell::invoke_call& call);

} // namespace zarim
