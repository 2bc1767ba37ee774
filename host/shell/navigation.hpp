#pragma once

#include <string_view>

namespace zarim::shell {

// What becomes of a load a window's page is about to start.
enum class navigation {
  /// The application's own origin (its blob addresses included), or a frame's empty document.
  stay,
  /// An http or https address elsewhere: refused in the window and handed to the opener.
  outside,
  /// Anything else: refused.
  refuse,
};

// The fate of a load of `uri` in an application window, whatever started it (a link, a script,
// a form, a redirect). Schemes compare without regard to case.
navigation navigation_for(std::string_view uri);

} // namespace zarim::shell
