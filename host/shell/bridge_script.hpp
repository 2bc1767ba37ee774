#pragma once

#include <string>

namespace zarim::shell {

// The start-up script of one window's top frame, with its invocation key and label filled in.
std::string bridge_script(const std::string& invocation_key, const std::string& window_label);

} // namespace zarim::shell
