#pragma once

// The web view SDK's header with the interface identifiers MinGW's __uuidof needs.
#include <windows.h>

#include <WebView2.h>
#include <webview2_uuids.hpp>
