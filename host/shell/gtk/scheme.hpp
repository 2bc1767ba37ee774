#pragma once

#include "shell/context.hpp"

#include <webkit2/webkit2.h>

#include <functional>

namespace zarim::shell::gtk {

// What the application origin answers: the embedded front-end, and the bridge's raw calls.
struct app_scheme_handler {
  const AppContext* context;
  /// A POST to the raw-call path; the callee finishes the request, on the main thread.
  std::function<void(WebKitURISchemeRequest* request)> on_raw_call;
};

// Serves the application origin: registers the scheme as secure and CORS-enabled. `handler`
// must outlive `web_context`.
void register_app_scheme(WebKitWebContext* web_context, const app_scheme_handler& handler);

} // namespace zarim::shell::gtk
