#pragma once

// What the shell decides for each web view event of a window: plain functions over the event
// arguments, so that they can run against stand-ins of the web view's interfaces.
#include "shell/context.hpp"
#include "shell/dispatch.hpp"
#include "shell/protocol.hpp"
#include "shell/raw_call.hpp"
#include "shell/win/com.hpp"
#include "shell/window_event.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarim::shell::win {

// Makes the web view's response object for an answer (the environment's
// CreateWebResourceResponse in the program).
using response_maker = std::function<com_ptr<ICoreWebView2WebResourceResponse>(const http_response&)>;

// Answers a request under the application origin from the embedded front-end; a request for any
// other address is left to the web view.
HRESULT serve_app_request(ICoreWebView2WebResourceRequestedEventArgs* args, const AppContext& context,
                          std::string_view window_origin, const response_maker& make_response);

// Whether a request is a POST to the raw-call path of the application origin.
bool is_raw_call(ICoreWebView2WebResourceRequest* request);

// The call a raw-call request of window `label`'s page carries; unreadable when the request names
// another window or its body cannot be read, too large when the body is over the limit.
std::expected<ipc_message, raw_body_failure> read_raw_call(ICoreWebView2WebResourceRequest* request,
                                                           std::string_view label);

// The response to a raw call: the answer's text, or a refusal (status 403) without one.
http_response raw_call_answer(std::optional<std::string> text);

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

// Puts a load the page is about to start to `allow` (the application's rule for every load,
// which hands an outside address to the opener); a load it refuses is cancelled.
using navigation_rule = std::function<bool(const std::string& uri)>;
void decide_navigation(ICoreWebView2NavigationStartingEventArgs* args, const navigation_rule& allow);

// A page's request for a new window never opens a browser window of its own: it is handled
// here, and its address put to `allow`.
void decide_new_window(ICoreWebView2NewWindowRequestedEventArgs* args, const navigation_rule& allow);

// The engine's reload keys (F5 with any modifier, Ctrl+R, Ctrl+Shift+R and the keyboard's refresh
// key) are the shell's, handled here so that a reload never drops what the pages hold; `control`
// says whether Ctrl is down. Editing, zoom and every other key go on to the page.
void decide_accelerator_key(ICoreWebView2AcceleratorKeyPressedEventArgs* args, bool control);

// The page's alert, confirm and prompt, shown as the application's own dialogs over `owner`,
// titled `title`: a prompt asks with the host's text prompt and answers its text, or null when
// cancelled.
void answer_script_dialog(HWND owner, const std::wstring& title,
                          ICoreWebView2ScriptDialogOpeningEventArgs* args);

// A download a page of the application starts goes into `folder` (made when missing) under the
// cleaned name the web view suggests, numbered when that is taken, without the web view's own
// download bar; `saved` is told the file's path once it is complete. A download started by a
// document of another origin (`page_uri`), or with no Downloads folder to go to, is cancelled.
using download_saved = std::function<void(const std::filesystem::path& file)>;
void decide_download(ICoreWebView2DownloadStartingEventArgs* args, std::string_view page_uri,
                     const std::filesystem::path& folder, download_saved saved);

// Files or folders the user dropped on a page, and where.
struct file_drop {
  std::vector<std::filesystem::path> paths;
  drop_point where;
};

// The drop a page of the application origin hands over after the user dropped files on it: the
// bridge's drop message gives the point of the drop, in the page's pixels, and its file objects
// carry their paths. Nothing for any other message, or for a drop without a file.
std::optional<file_drop> read_file_drop(ICoreWebView2WebMessageReceivedEventArgs* args);

// The kind of the bridge's drop message.
inline constexpr std::string_view file_drop_message = "zarim:dropped-files";

// The engine's own context menu, asked for where the page opened no menu of its own: outside an
// editable field nothing of it shows, and in one only its editing actions do.
HRESULT decide_context_menu(ICoreWebView2ContextMenuRequestedEventArgs* args);

// A certificate error is overlooked only for the configured certificate on the backend's host.
HRESULT decide_certificate(ICoreWebView2ServerCertificateErrorDetectedEventArgs* args,
                           const std::optional<TrustedCertificate>& trusted);

} // namespace zarim::shell::win
