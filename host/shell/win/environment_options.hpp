#pragma once

#include "shell/win/com.hpp"

#include <string>

namespace zarim::shell::win {

// The options of the web view environment: the application scheme registered as a secure scheme
// with an authority, so that its pages have a secure origin of their own ("scheme://localhost").
com_ptr<ICoreWebView2EnvironmentOptions> environment_options(const std::wstring& scheme);

} // namespace zarim::shell::win
