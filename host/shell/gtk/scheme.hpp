#pragma once

#include "shell/context.hpp"

#include <webkit2/webkit2.h>

namespace zarim::shell::gtk {

// Serves the application origin from the embedded front-end: registers the scheme as secure
// and CORS-enabled. `context` must outlive `web_context`.
void register_app_scheme(WebKitWebContext* web_context, const AppContext& context);

} // namespace zarim::shell::gtk
