#pragma once

// What the shell decides for each web view event of a window: plain functions over the event
// arguments, so that they can run against stand-ins of the web view's interfaces.
#include "shell/context.hpp"
#include "shell/dispatch.hpp"
#include "shell/protocol.hpp"
#include "shell/win/com.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zarim::shell::win {

// Makes the web view's response object for an answer (the environment's
// CreateWebResourceResponse in the program).
using response_maker = std::function<com_ptr<ICoreWebView2WebResourceResponse>(const http_response&)>;

// Answers a request under the application origin from the embedded front-end; a request for any
// other address is left to the web view.
HRESULT serve_app_request(ICoreWebView2WebResourceRequestedEventArgs* args, const AppContext& context,
                          std::string_view window_origin, const response_maker& make_response);

// A page's call of the shell: the number its answer carries back, and the call.
struct page_call {
  std::uint64_t id = 0;
  ipc_message message;
};

// The call in a message from a page of the application origin; nothing for a message from any
// other origin or one not in the bridge's form.
std::optional<page_call> read_page_call(ICoreWebView2WebMessageReceivedEventArgs* args);

// The message that answers call `id`, as JSON for PostWebMessageAsJson.
std::string page_answer(std::uint64_t id, bool ok, nlohmann::json value);

// A navigation the user started towards an address outside the application origin is cancelled
// and its address answered, for the system's handler; every other navigation goes ahead.
std::optional<std::string> refuse_outside_navigation(ICoreWebView2NavigationStartingEventArgs* args);

// A page's request for a new window never opens a browser window of its own: the request is
// handled here, and an address outside the application origin is answered for the system's handler.
std::optional<std::string> refuse_new_window(ICoreWebView2NewWindowRequestedEventArgs* args);

// A certificate error is overlooked only for the configured certificate on the backend's host.
HRESULT decide_certificate(ICoreWebView2ServerCertificateErrorDetectedEventArgs* args,
                           const std::optional<TrustedCertificate>& trusted);

} // namespace zarim::shell::win
