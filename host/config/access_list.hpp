#pragma once

#include "shell/access.hpp"

namespace zarim::config {

// The resolved access list: which plug-in commands the pages of "main", "msg-*" and "panel-*"
// may call, and the scopes of the fs and opener plug-ins.
shell::AccessList build_access_list();

} // namespace zarim::config
