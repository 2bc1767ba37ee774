#pragma once

#include "shell/dispatch.hpp"

#include <string>

namespace zarim::shell {

// The call a bridge message carries. The bridge sends one text: the window's invocation key, a
// line break, the command, a line break, and the arguments' JSON text, which is read as the
// commands' arguments. A text without both line breaks carries no key, so it is never admitted.
ipc_message message_call(std::string text);

} // namespace zarim::shell
