// The web view glue against stand-ins of the web view's event interfaces: each records what the
// glue set on it.
#include "config/app_context.hpp"
#include "shell/download_names.hpp"
#include "shell/plugins.hpp"
#include "shell/win/prompt_dialog.hpp"
#include "shell/win/view_events.hpp"
#include "shell/win/wide.hpp"
#include "tests/fixture.hpp"
#include "tests/null_app.hpp"

#include <gtest/gtest.h>

#include <shlwapi.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace zarim::shell;
using namespace zarim::shell::win;

// In WebView2 the caller of a string getter frees the result with CoTaskMemFree, so a getter must
// hand out a copy of its own and not a pointer into the fake. The fakes keep most texts narrow and
// widen them here on each call.
HRESULT give_text(const std::string& text, LPWSTR* out) {
  *out = co_copy(widen(text));
  return S_OK;
}

// Request headers held in a map. The lookup compares names exactly, upper and lower case included,
// so a test has to spell a header just as the glue asks for it.
struct fake_headers final : com_object<ICoreWebView2HttpRequestHeaders> {
  std::map<std::string, std::string> values;
  explicit fake_headers(std::map<std::string, std::string> v) : values(std::move(v)) {}
  HRESULT STDMETHODCALLTYPE GetHeader(LPCWSTR name, LPWSTR* out) override {
    auto it = values.find(narrow(name));
    // An absent header is a failed call that leaves `out` untouched, not an empty text, so the
    // glue can tell the two apart. The raw call test goes this way when it leaves out
    // Zarim-Byte-Arguments.
    if (it == values.end()) return E_INVALIDARG;
    return give_text(it->second, out);
  }
  HRESULT STDMETHODCALLTYPE GetHeaders(LPCWSTR, ICoreWebView2HttpHeadersCollectionIterator**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Contains(LPCWSTR, BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetHeader(LPCWSTR, LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveHeader(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIterator(ICoreWebView2HttpHeadersCollectionIterator**) override {
    return E_NOTIMPL;
  }
};

// Starts as a GET without headers or body; a test overwrites the public fields before it passes
// the request to the glue.
struct fake_request final : com_object<ICoreWebView2WebResourceRequest> {
  std::string uri;
  std::string method = "GET";
  com_ptr<ICoreWebView2HttpRequestHeaders> headers{new fake_headers({})};
  // Unset means a request without a body, which get_Content answers with a null stream and S_OK. A
  // set but empty string would still ask for a stream.
  std::optional<std::string> body;
  explicit fake_request(std::string u) : uri(std::move(u)) {}
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* out) override { return give_text(uri, out); }
  HRESULT STDMETHODCALLTYPE put_Uri(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Method(LPWSTR* out) override { return give_text(method, out); }
  HRESULT STDMETHODCALLTYPE put_Method(LPCWSTR) override { return E_NOTIMPL; }
  // SHCreateMemStream copies the bytes and returns a stream that already carries the caller's
  // reference, so nothing is added to the count here, and a later change to `body` does not reach
  // a stream already handed out.
  HRESULT STDMETHODCALLTYPE get_Content(IStream** out) override {
    *out =
        body ? SHCreateMemStream(reinterpret_cast<const BYTE*>(body->data()), static_cast<UINT>(body->size()))
             : nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Content(IStream*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Headers(ICoreWebView2HttpRequestHeaders** out) override {
    // A COM out-pointer carries a reference that the caller releases. Without this AddRef that
    // release would drop the fake's own reference and leave `headers` dangling. The other getters
    // of interface pointers follow the same rule.
    headers->AddRef();
    *out = headers.get();
    return S_OK;
  }
};

// A response that matters by its identity alone: the test compares its pointer with the one put on
// the event, and no accessor answers anything.
struct fake_response final : com_object<ICoreWebView2WebResourceResponse> {
  HRESULT STDMETHODCALLTYPE get_Content(IStream**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Content(IStream*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Headers(ICoreWebView2HttpResponseHeaders**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_StatusCode(int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_StatusCode(int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ReasonPhrase(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_ReasonPhrase(LPCWSTR) override { return E_NOTIMPL; }
};

// `response` stays null until the glue calls put_Response, which is how a test tells a request
// that was answered from one left to the web view.
struct fake_resource_args final : com_object<ICoreWebView2WebResourceRequestedEventArgs> {
  com_ptr<ICoreWebView2WebResourceRequest> request;
  com_ptr<ICoreWebView2WebResourceResponse> response;
  explicit fake_resource_args(std::string uri) : request(new fake_request(std::move(uri))) {}
  HRESULT STDMETHODCALLTYPE get_Request(ICoreWebView2WebResourceRequest** out) override {
    request->AddRef();
    *out = request.get();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Response(ICoreWebView2WebResourceResponse**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Response(ICoreWebView2WebResourceResponse* r) override {
    // The pointer passed in is borrowed for the call, so the fake takes a reference of its own to
    // look at the response afterwards.
    response = com_ptr<ICoreWebView2WebResourceResponse>::retain(r);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ResourceContext(COREWEBVIEW2_WEB_RESOURCE_CONTEXT*) override {
    return E_NOTIMPL;
  }
};

// Hands the source and the JSON text over just as the test wrote them, so a message out of form
// can be tried too. The string getter fails whatever the JSON holds; fake_message_with_objects is
// the fake that tells strings from other values.
struct fake_message_args final : com_object<ICoreWebView2WebMessageReceivedEventArgs> {
  std::string source, json;
  fake_message_args(std::string s, std::string j) : source(std::move(s)), json(std::move(j)) {}
  HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* out) override { return give_text(source, out); }
  HRESULT STDMETHODCALLTYPE get_WebMessageAsJson(LPWSTR* out) override { return give_text(json, out); }
  HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR*) override { return E_INVALIDARG; }
};

// A navigation that goes ahead unless the glue calls put_Cancel(TRUE); the test reads `cancelled`
// directly afterwards.
struct fake_navigation_args final : com_object<ICoreWebView2NavigationStartingEventArgs> {
  std::string uri;
  BOOL by_user;
  BOOL cancelled = FALSE;
  fake_navigation_args(std::string u, BOOL user) : uri(std::move(u)), by_user(user) {}
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* out) override { return give_text(uri, out); }
  HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* out) override {
    *out = by_user;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_IsRedirected(BOOL* out) override {
    *out = FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_RequestHeaders(ICoreWebView2HttpRequestHeaders**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_Cancel(BOOL* out) override {
    *out = cancelled;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Cancel(BOOL value) override {
    cancelled = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_NavigationId(UINT64*) override { return E_NOTIMPL; }
};

// WebView2 opens a browser window of its own when `handled` is still FALSE after the event.
// put_NewWindow fails here, so setting `handled` is the one way for the glue to settle the
// request.
struct fake_new_window_args final : com_object<ICoreWebView2NewWindowRequestedEventArgs> {
  std::string uri;
  BOOL handled = FALSE;
  explicit fake_new_window_args(std::string u) : uri(std::move(u)) {}
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* out) override { return give_text(uri, out); }
  HRESULT STDMETHODCALLTYPE put_NewWindow(ICoreWebView2*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_NewWindow(ICoreWebView2**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Handled(BOOL value) override {
    handled = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Handled(BOOL* out) override {
    *out = handled;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* out) override {
    *out = TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_WindowFeatures(ICoreWebView2WindowFeatures**) override { return E_NOTIMPL; }
};

// Carries the kind of key event and the virtual key, but no state of the Ctrl key: the test passes
// that to decide_accelerator_key as a separate argument. `handled` left FALSE lets the key go on
// to the web view.
struct fake_key_args final : com_object<ICoreWebView2AcceleratorKeyPressedEventArgs> {
  COREWEBVIEW2_KEY_EVENT_KIND kind;
  UINT key;
  BOOL handled = FALSE;
  fake_key_args(COREWEBVIEW2_KEY_EVENT_KIND k, UINT v) : kind(k), key(v) {}
  HRESULT STDMETHODCALLTYPE get_KeyEventKind(COREWEBVIEW2_KEY_EVENT_KIND* out) override {
    *out = kind;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_VirtualKey(UINT* out) override {
    *out = key;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_KeyEventLParam(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_PhysicalKeyStatus(COREWEBVIEW2_PHYSICAL_KEY_STATUS*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_Handled(BOOL* out) override {
    *out = handled;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Handled(BOOL value) override {
    handled = value;
    return S_OK;
  }
};

// Answers nothing but its PEM text, so a decision about the certificate can rest on no other
// property of it.
struct fake_certificate final : com_object<ICoreWebView2Certificate> {
  std::string pem;
  explicit fake_certificate(std::string p) : pem(std::move(p)) {}
  HRESULT STDMETHODCALLTYPE get_Subject(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Issuer(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ValidFrom(double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ValidTo(double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_DerEncodedSerialNumber(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_DisplayName(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ToPemEncoding(LPWSTR* out) override { return give_text(pem, out); }
  HRESULT STDMETHODCALLTYPE get_PemEncodedIssuerCertificateChain(ICoreWebView2StringCollection**) override {
    return E_NOTIMPL;
  }
};

struct fake_certificate_args final : com_object<ICoreWebView2ServerCertificateErrorDetectedEventArgs> {
  std::string uri;
  com_ptr<ICoreWebView2Certificate> certificate;
  // Starts as CANCEL, which no row of the certificate test expects. A row that expects DEFAULT
  // therefore passes only if decide_certificate set that action itself, not because it left the
  // event alone.
  COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION action = COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_CANCEL;
  fake_certificate_args(std::string u, std::string pem)
      : uri(std::move(u)), certificate(new fake_certificate(pem)) {}
  HRESULT STDMETHODCALLTYPE get_ErrorStatus(COREWEBVIEW2_WEB_ERROR_STATUS* out) override {
    *out = COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_IS_INVALID;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_RequestUri(LPWSTR* out) override { return give_text(uri, out); }
  HRESULT STDMETHODCALLTYPE get_ServerCertificate(ICoreWebView2Certificate** out) override {
    certificate->AddRef();
    *out = certificate.get();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Action(COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION* out) override {
    *out = action;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Action(COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION value) override {
    action = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral**) override { return E_NOTIMPL; }
};

// Plays a JavaScript prompt, the one kind get_Kind reports. The web view treats the dialog as
// confirmed only if Accept is called, so `accepted` and `result_text` are recorded apart.
struct fake_script_dialog_args final : com_object<ICoreWebView2ScriptDialogOpeningEventArgs> {
  std::string message, default_text;
  // Unset until put_ResultText is called, so that a cancelled prompt differs from one answered
  // with an empty text.
  std::optional<std::string> result_text;
  bool accepted = false;
  fake_script_dialog_args(std::string m, std::string d) : message(std::move(m)), default_text(std::move(d)) {}
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* out) override { return give_text("zarim://localhost/", out); }
  HRESULT STDMETHODCALLTYPE get_Kind(COREWEBVIEW2_SCRIPT_DIALOG_KIND* out) override {
    *out = COREWEBVIEW2_SCRIPT_DIALOG_KIND_PROMPT;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Message(LPWSTR* out) override { return give_text(message, out); }
  HRESULT STDMETHODCALLTYPE Accept() override {
    accepted = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_DefaultText(LPWSTR* out) override { return give_text(default_text, out); }
  HRESULT STDMETHODCALLTYPE get_ResultText(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_ResultText(LPCWSTR text) override {
    result_text = narrow(text);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral**) override { return E_NOTIMPL; }
};

// A download as the web view runs it: once complete, the file is at the path it was given.
struct fake_download final : com_object<ICoreWebView2DownloadOperation> {
  // The one path of the download: fake_download_args reads and writes this same field, so a path
  // the glue sets on the event is where `finish` writes the file.
  std::wstring path;
  COREWEBVIEW2_DOWNLOAD_STATE state = COREWEBVIEW2_DOWNLOAD_STATE_IN_PROGRESS;
  // Null until the glue subscribes, which the refused downloads use to show that nobody is
  // listening.
  com_ptr<ICoreWebView2StateChangedEventHandler> on_state;

  // Ends the download as a test wishes. The order matters: the file is written first, then the
  // state is set, then the handler is called, since a handler may ask for the state and look for
  // the file at once. `bytes` is ignored unless the end is COMPLETED.
  void finish(COREWEBVIEW2_DOWNLOAD_STATE end, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // handler runs. It creates no folders: if decide_download had not made the target folder,
    // nothing would be written and the later check of the contents would fail.
    if (end == COREWEBVIEW2_DOWNLOAD_STATE_COMPLETED) std::ofstream(std::filesystem::path(path)) << bytes;
    state = end;
    // The handler gets the operation as its sender and null as its event arguments, so it has to
    // learn the new state from get_State.
    if (on_state) on_state->Invoke(this, nullptr);
  }
  HRESULT STDMETHODCALLTYPE add_BytesReceivedChanged(ICoreWebView2BytesReceivedChangedEventHandler*,
                                                     EventRegistrationToken*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE remove_BytesReceivedChanged(EventRegistrationToken) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE add_EstimatedEndTimeChanged(ICoreWebView2EstimatedEndTimeChangedEventHandler*,
                                                        EventRegistrationToken*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE remove_EstimatedEndTimeChanged(EventRegistrationToken) override {
    return E_NOTIMPL;
  }
  // Keeps one handler, the last one added. It holds a reference because the caller may release its
  // own as soon as this returns.
  HRESULT STDMETHODCALLTYPE add_StateChanged(ICoreWebView2StateChangedEventHandler* handler,
                                             EventRegistrationToken*) override {
    on_state = com_ptr<ICoreWebView2StateChangedEventHandler>::retain(handler);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE remove_StateChanged(EventRegistrationToken) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ContentDisposition(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_MimeType(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_TotalBytesToReceive(INT64*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_BytesReceived(INT64*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_EstimatedEndTime(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ResultFilePath(LPWSTR* out) override {
    *out = co_copy(path);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_State(COREWEBVIEW2_DOWNLOAD_STATE* out) override {
    *out = state;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_InterruptReason(COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Cancel() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Pause() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Resume() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_CanResume(BOOL*) override { return E_NOTIMPL; }
};

// The event and the operation behind it. The operation is held by its concrete type so that a test
// can call `finish` on it and read its path.
struct fake_download_args final : com_object<ICoreWebView2DownloadStartingEventArgs> {
  com_ptr<fake_download> operation{new fake_download};
  // Both stay FALSE unless the glue sets them. Cancelling drops the download; marking it handled
  // lets it run but keeps the web view's own download display away.
  BOOL cancelled = FALSE, handled = FALSE;
  // The suggested path goes straight into the operation, so event and operation agree on it from
  // the start.
  explicit fake_download_args(std::wstring suggested) { operation->path = std::move(suggested); }
  HRESULT STDMETHODCALLTYPE get_DownloadOperation(ICoreWebView2DownloadOperation** out) override {
    operation->AddRef();
    *out = operation.get();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Cancel(BOOL* out) override {
    *out = cancelled;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Cancel(BOOL value) override {
    cancelled = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_ResultFilePath(LPWSTR* out) override {
    *out = co_copy(operation->path);
    return S_OK;
  }
  // Stored in the operation and not here, so that get_ResultFilePath of the event and of the
  // operation both answer the changed path.
  HRESULT STDMETHODCALLTYPE put_ResultFilePath(LPCWSTR value) override {
    operation->path = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Handled(BOOL* out) override {
    *out = handled;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Handled(BOOL value) override {
    handled = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral**) override { return E_NOTIMPL; }
};

// A file as the page's script passes it along; the glue can learn nothing of it but its path.
struct fake_file final : com_object<ICoreWebView2File> {
  std::wstring path;
  explicit fake_file(std::wstring p) : path(std::move(p)) {}
  HRESULT STDMETHODCALLTYPE get_Path(LPWSTR* out) override {
    *out = co_copy(path);
    return S_OK;
  }
};

// The collection holds plain IUnknown items, so a test can mix files with other objects. The drop
// test also puts a collection inside a collection to have an item that is no file.
struct fake_objects final : com_object<ICoreWebView2ObjectCollectionView> {
  std::vector<com_ptr<IUnknown>> items;
  HRESULT STDMETHODCALLTYPE get_Count(UINT32* out) override {
    *out = static_cast<UINT32>(items.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetValueAtIndex(UINT32 index, IUnknown** out) override {
    if (index >= items.size()) return E_INVALIDARG;
    items[index]->AddRef();
    *out = items[index].get();
    return S_OK;
  }
};

// A message with the page's file objects beside it, as postMessageWithAdditionalObjects sends it.
struct fake_message_with_objects final : com_object<ICoreWebView2WebMessageReceivedEventArgs2> {
  // The message is kept as a JSON value and not as text, so the two getters can answer from one
  // source: its dump for any value, its plain text for a string.
  std::string source;
  nlohmann::json message;
  // A reference that may be shared: the drop test gives the collection of one message to several
  // others.
  com_ptr<fake_objects> objects{new fake_objects};
  fake_message_with_objects(std::string s, nlohmann::json m) : source(std::move(s)), message(std::move(m)) {}
  HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* out) override { return give_text(source, out); }
  HRESULT STDMETHODCALLTYPE get_WebMessageAsJson(LPWSTR* out) override {
    return give_text(message.dump(), out);
  }
  HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR* out) override {
    // WebView2 refuses this getter in the same way for a message that is not a string.
    if (!message.is_string()) return E_INVALIDARG;
    return give_text(message.get<std::string>(), out);
  }
  HRESULT STDMETHODCALLTYPE get_AdditionalObjects(ICoreWebView2ObjectCollectionView** out) override {
    objects->AddRef();
    *out = objects.get();
    return S_OK;
  }
};

// Name and kind are all that can be read, so the glue must choose items by these and not by label
// or command id, which it could not get here.
struct fake_menu_item final : com_object<ICoreWebView2ContextMenuItem> {
  std::wstring name;
  COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND kind;
  fake_menu_item(std::wstring n, COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND k) : name(std::move(n)), kind(k) {}
  HRESULT STDMETHODCALLTYPE get_Name(LPWSTR* out) override {
    *out = co_copy(name);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Label(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_CommandId(INT32*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ShortcutKeyDescription(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Icon(IStream**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Kind(COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND* out) override {
    *out = kind;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_IsEnabled(BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_IsEnabled(BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_IsChecked(BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_IsChecked(BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Children(ICoreWebView2ContextMenuItemCollection**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE add_CustomItemSelected(ICoreWebView2CustomItemSelectedEventHandler*,
                                                   EventRegistrationToken*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE remove_CustomItemSelected(EventRegistrationToken) override { return E_NOTIMPL; }
};

// The glue edits this list in place and the test reads what is left of it. Inserting fails, so a
// menu can only shrink.
struct fake_menu_items final : com_object<ICoreWebView2ContextMenuItemCollection> {
  std::vector<com_ptr<fake_menu_item>> items;
  HRESULT STDMETHODCALLTYPE get_Count(UINT32* out) override {
    *out = static_cast<UINT32>(items.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetValueAtIndex(UINT32 index, ICoreWebView2ContextMenuItem** out) override {
    if (index >= items.size()) return E_INVALIDARG;
    items[index]->AddRef();
    *out = items[index].get();
    return S_OK;
  }
  // Later items move down by one: after index 0 of back, forward is removed, forward is at 0. A
  // caller walking upwards must not advance past a removed index, or it skips an item.
  HRESULT STDMETHODCALLTYPE RemoveValueAtIndex(UINT32 index) override {
    if (index >= items.size()) return E_INVALIDARG;
    items.erase(items.begin() + index);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE InsertValueAtIndex(UINT32, ICoreWebView2ContextMenuItem*) override {
    return E_NOTIMPL;
  }
};

// Tells whether the menu was opened over something editable; the other questions about the target
// fail.
struct fake_menu_target final : com_object<ICoreWebView2ContextMenuTarget> {
  BOOL editable;
  explicit fake_menu_target(BOOL e) : editable(e) {}
  HRESULT STDMETHODCALLTYPE get_Kind(COREWEBVIEW2_CONTEXT_MENU_TARGET_KIND*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_IsEditable(BOOL* out) override {
    *out = editable;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_IsRequestedForMainFrame(BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_PageUri(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_FrameUri(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_HasLinkUri(BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_LinkUri(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_HasLinkText(BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_LinkText(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_HasSourceUri(BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SourceUri(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_HasSelection(BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SelectionText(LPWSTR*) override { return E_NOTIMPL; }
};

// The engine's menu as it is about to show: its items by name ("-" a separator) over a target.
struct fake_menu_args final : com_object<ICoreWebView2ContextMenuRequestedEventArgs> {
  com_ptr<fake_menu_items> items{new fake_menu_items};
  com_ptr<fake_menu_target> target;
  BOOL handled = FALSE;
  // Turns the short notation of the tests into items: "-" becomes an item of the separator kind
  // named "separator", and each other name becomes a command.
  fake_menu_args(const std::vector<std::wstring>& names, BOOL editable)
      : target(new fake_menu_target(editable)) {
    for (const auto& name : names)
      items->items.emplace_back(new fake_menu_item(
          name == L"-" ? L"separator" : name, name == L"-" ? COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_SEPARATOR
                                                           : COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_COMMAND));
  }
  // Writes the remaining items in the notation the constructor takes, going by kind and not by
  // name, so the expected lists can use "-" as well.
  std::vector<std::wstring> shown() const {
    std::vector<std::wstring> names;
    for (const auto& item : items->items)
      names.push_back(item->kind == COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_SEPARATOR ? L"-" : item->name);
    return names;
  }
  HRESULT STDMETHODCALLTYPE get_MenuItems(ICoreWebView2ContextMenuItemCollection** out) override {
    items->AddRef();
    *out = items.get();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_ContextMenuTarget(ICoreWebView2ContextMenuTarget** out) override {
    target->AddRef();
    *out = target.get();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Location(POINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_SelectedCommandId(INT32) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SelectedCommandId(INT32*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Handled(BOOL value) override {
    handled = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Handled(BOOL* out) override {
    *out = handled;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral**) override { return E_NOTIMPL; }
};

// The value of the first header with exactly this name, as a copy, or nullopt. The comparison
// heeds upper and lower case.
std::optional<std::string> header(const http_response& r, std::string_view name) {
  for (const auto& [n, v] : r.headers)
    if (n == name) return v;
  return std::nullopt;
}

// The query must not take part in the lookup: "index.html?x=1" is answered as index.html with
// status 200. The callback takes the place of the web view's environment, which would turn the
// answer into a response object.
TEST(WinViewEvents, AnAppRequestIsAnsweredFromTheTableWithThePolicy) {
  AppContext context = zarim::config::build_context(zarim::tests::fixture_assets);
  com_ptr<fake_resource_args> args(new fake_resource_args("zarim://localhost/index.html?x=1"));
  std::optional<http_response> made;
  com_ptr<ICoreWebView2WebResourceResponse> response(new fake_response);
  ASSERT_EQ(serve_app_request(args.get(), context, "zarim://localhost",
                              [&](const http_response& answer) {
                                // Copied, because the answer is passed by reference and is looked
                                // at after serve_app_request has returned.
                                made = answer;
                                return response;
                              }),
            S_OK);
  // Stops the test here if the callback never ran, since the lines below read through the
  // optional.
  ASSERT_TRUE(made);
  EXPECT_EQ(made->status, 200);
  EXPECT_EQ(header(*made, "Content-Type"), "text/html");
  EXPECT_EQ(header(*made, "Access-Control-Allow-Origin"), "zarim://localhost");
  ASSERT_TRUE(header(*made, "Content-Security-Policy"));
  // Checks the policy up to the start of a hash and not the digest, which depends on the content
  // of the fixture's page.
  EXPECT_NE(header(*made, "Content-Security-Policy")->find("script-src 'self' 'sha256-"), std::string::npos);
  // The very object the callback returned must have been put on the event; otherwise the web view
  // would not see the answer.
  EXPECT_EQ(args->response.get(), response.get());
}

// A request of another origin is not an error: the call answers S_OK, makes no response and puts
// none on the event, so the web view loads the address itself.
TEST(WinViewEvents, ARequestForAnotherOriginIsLeftToTheWebView) {
  AppContext context = zarim::config::build_context(zarim::tests::fixture_assets);
  // The second address begins with the whole text of the app's origin, so a plain comparison of
  // the beginning would take it for the app's.
  for (const char* uri : {"https://example.com/index.html", "zarim://localhostile/index.html"}) {
    com_ptr<fake_resource_args> args(new fake_resource_args(uri));
    bool made = false;
    EXPECT_EQ(serve_app_request(args.get(), context, "zarim://localhost",
                                [&](const http_response&) {
                                  made = true;
                                  return com_ptr<ICoreWebView2WebResourceResponse>();
                                }),
              S_OK);
    EXPECT_FALSE(made) << uri;
    EXPECT_FALSE(args->response) << uri;
  }
}

// The page matches answers to calls by number, so the id is read out of the message beside the
// call itself and page_answer puts it back into the reply.
TEST(WinViewEvents, AMessageFromTheAppOriginBecomesACallAndItsAnswerCarriesItsNumber) {
  com_ptr<fake_message_args> args(new fake_message_args(
      "zarim://localhost/index.html", R"({"id":7,"key":"k1","cmd":"secure_get","args":{"key":"a"}})"));
  auto call = read_page_call(args.get());
  ASSERT_TRUE(call);
  EXPECT_EQ(call->id, 7u);
  EXPECT_EQ(call->message.key, "k1");
  EXPECT_EQ(call->message.cmd, "secure_get");
  // std::get throws if the payload is held as raw bytes, so this line also checks that a page
  // message arrives as JSON.
  EXPECT_EQ(std::get<nlohmann::json>(call->message.payload), (nlohmann::json{{"key", "a"}}));

  // Compared as parsed JSON, so the order of the fields is free. A success carries "value" and a
  // failure carries "error", not both.
  EXPECT_EQ(nlohmann::json::parse(page_answer(7, true, "v")),
            (nlohmann::json{{"id", 7}, {"ok", true}, {"value", "v"}}));
  EXPECT_EQ(nlohmann::json::parse(page_answer(8, false, "no")),
            (nlohmann::json{{"id", 8}, {"ok", false}, {"error", "no"}}));
}

// Each refused row differs from an accepted one in one respect: the method, the path, something
// after the path, or the origin. A query does not count as part of the path.
TEST(WinViewEvents, OnlyAPostToTheRawCallPathIsARawCall) {
  struct request_case {
    const char* method;
    const char* uri;
    bool raw;
  } cases[] = {
      {"POST", "zarim://localhost/__zarim_ipc__", true},
      {"POST", "zarim://localhost/__zarim_ipc__?x=1", true},
      {"GET", "zarim://localhost/__zarim_ipc__", false},
      {"POST", "zarim://localhost/index.html", false},
      {"POST", "zarim://localhost/__zarim_ipc__/more", false},
      {"POST", "https://evil.example/__zarim_ipc__", false},
  };
  for (const auto& c : cases) {
    com_ptr<fake_request> request(new fake_request(c.uri));
    request->method = c.method;
    EXPECT_EQ(is_raw_call(request.get()), c.raw) << c.method << " " << c.uri;
  }
}

TEST(WinViewEvents, ARawCallCarriesTheBodyOfTheWindowItNames) {
  com_ptr<fake_request> request(new fake_request("zarim://localhost/__zarim_ipc__"));
  request->method = "POST";
  request->headers = com_ptr<ICoreWebView2HttpRequestHeaders>(new fake_headers({
      {"Zarim-Invocation-Key", "k1"},
      {"Zarim-Command", "plugin:fs|write_file"},
      {"Zarim-Window", "main"},
      {"Zarim-Byte-Arguments", "contents=3"},
  }));
  // Longer than one read of the stream.
  const std::string bytes = std::string("\0h\xff", 3);
  // The body is the 3 bytes of `contents` followed directly by the JSON of the other arguments: 3
  // + 9 + 70,000 + 2 = 70,014 bytes. The header "contents=3" tells the glue where to cut. `bytes`
  // is built with an explicit length because it begins with a NUL, at which a plain literal would
  // end.
  request->body = bytes + R"({"path":")" + std::string(70'000, 'p') + R"("})";
  auto call = read_raw_call(request.get(), "main");
  ASSERT_TRUE(call);
  EXPECT_EQ(call->key, "k1");
  EXPECT_EQ(call->cmd, "plugin:fs|write_file");
  const auto& args = std::get<nlohmann::json>(call->payload);
  // A binary value differs from an array of numbers in this JSON library, so this also checks the
  // type the command will see. NUL and 0xff must both come through unchanged.
  EXPECT_EQ(args["contents"], nlohmann::json::binary({0, 'h', 0xff}));
  EXPECT_EQ(args["path"], std::string(70'000, 'p'));

  // Another window's key would not be checked against this window's: the call is not taken.
  EXPECT_FALSE(read_raw_call(request.get(), "panel-x"));

  // Without byte arguments the body is the bytes payload; a request without a body has none.
  request->headers = com_ptr<ICoreWebView2HttpRequestHeaders>(
      new fake_headers({{"Zarim-Invocation-Key", "k1"}, {"Zarim-Command", "c"}, {"Zarim-Window", "main"}}));
  // The long body from above has to go, or it would become the payload of this call.
  request->body.reset();
  call = read_raw_call(request.get(), "main");
  // A missing body does not make the call invalid: it is taken, with an empty bytes payload.
  ASSERT_TRUE(call);
  EXPECT_EQ(std::get<raw_payload>(call->payload).bytes, "");
}

// The first two rows are well formed but come from elsewhere, the second from a host that merely
// begins with the app's. The last three come from the app's origin and are refused for their form
// alone: not an object, no id, a negative id.
TEST(WinViewEvents, MessagesFromElsewhereOrOutOfFormAreIgnored) {
  struct message_case {
    const char* source;
    const char* json;
  } cases[] = {
      {"https://evil.example/", R"({"id":1,"key":"k","cmd":"secure_get"})"},
      {"zarim://localhost.evil.example/", R"({"id":1,"key":"k","cmd":"secure_get"})"},
      {"zarim://localhost/", R"("just text")"},
      {"zarim://localhost/", R"({"key":"k","cmd":"secure_get"})"},
      {"zarim://localhost/", R"({"id":-1,"key":"k","cmd":"secure_get"})"},
  };
  for (const auto& c : cases) {
    com_ptr<fake_message_args> args(new fake_message_args(c.source, c.json));
    EXPECT_FALSE(read_page_call(args.get())) << c.source << " " << c.json;
  }
}

// The engine's menu of a page and of a text field, as the web view builds them: the page's shows
// nothing, opened by the mouse or by the keyboard alike; the field's keeps its editing actions.
TEST(WinViewEvents, TheEnginesMenuShowsOnlyAFieldsEditingActions) {
  // Over an editable target just "copy" is left of this list. The separators on either side of it
  // then have nothing to divide and must go as well.
  const std::vector<std::wstring> page{L"back",   L"forward", L"reload",        L"-",
                                       L"saveAs", L"print",   L"createQrCode",  L"-",
                                       L"copy",   L"-",       L"inspectElement"};
  // Removing "emoji" leaves two separators side by side, of which one stays. Removing
  // "writingDirection" and "inspectElement" leaves separators at the end, and these all go. What
  // remains is spelling, undo and redo, and the clipboard group, with one separator between each
  // two.
  const std::vector<std::wstring> field{L"spellCheck",
                                        L"spellCheck",
                                        L"-",
                                        L"emoji",
                                        L"-",
                                        L"undo",
                                        L"redo",
                                        L"-",
                                        L"cut",
                                        L"copy",
                                        L"paste",
                                        L"pasteAndMatchStyle",
                                        L"selectAll",
                                        L"-",
                                        L"writingDirection",
                                        L"-",
                                        L"inspectElement"};
  struct menu_case {
    // A reference, so rows share the two lists above instead of copying them; the lists must
    // outlive the table.
    const std::vector<std::wstring>& items;
    BOOL editable;
    std::vector<std::wstring> shown;
  } cases[] = {
      {page, FALSE, {}},
      {page, TRUE, {L"copy"}},
      {field, FALSE, {}},
      {field,
       TRUE,
       {L"spellCheck", L"spellCheck", L"-", L"undo", L"redo", L"-", L"cut", L"copy", L"paste",
        L"pasteAndMatchStyle", L"selectAll"}},
  };
  // Each row gets a fresh menu, since decide_context_menu removes items from the one it is given.
  for (const auto& c : cases) {
    com_ptr<fake_menu_args> args(new fake_menu_args(c.items, c.editable));
    EXPECT_EQ(decide_context_menu(args.get()), S_OK);
    EXPECT_EQ(args->shown(), c.shown) << c.items.size() << " " << c.editable;
    // A menu with nothing left is not shown at all, rather than as an empty box.
    EXPECT_EQ(args->handled, c.shown.empty() ? TRUE : FALSE) << c.items.size() << " " << c.editable;
  }
}

// The rule alone decides: the same address is tried with both of its answers, and the load is
// cancelled exactly when the answer is no.
TEST(WinViewEvents, ALoadTheRuleRefusesIsCancelled) {
  for (bool allowed : {true, false}) {
    com_ptr<fake_navigation_args> args(new fake_navigation_args("https://example.com/page", TRUE));
    std::vector<std::string> asked;
    decide_navigation(args.get(), [&](const std::string& uri) {
      asked.push_back(uri);
      return allowed;
    });
    // Comparing the whole list also checks that the rule is asked once, with the address
    // unchanged. A second question would leave a second entry.
    EXPECT_EQ(asked, std::vector<std::string>{"https://example.com/page"});
    EXPECT_EQ(args->cancelled == TRUE, !allowed);
  }
}

// The rule answers yes to both addresses and the request is still marked handled, so permission to
// go to an address never turns into a second window.
TEST(WinViewEvents, ANewWindowRequestNeverOpensABrowserWindow) {
  for (const char* uri : {"https://example.com/", "zarim://localhost/index.html"}) {
    com_ptr<fake_new_window_args> args(new fake_new_window_args(uri));
    std::vector<std::string> asked;
    decide_new_window(args.get(), [&](const std::string& u) {
      asked.push_back(u);
      return true;
    });
    EXPECT_EQ(asked, std::vector<std::string>{uri});
    // The flag is checked even though the rule agreed; left unset, the web view would go on to
    // open a window.
    EXPECT_TRUE(args->handled) << uri;
  }
}

// Two things must match, the host and the certificate. The accepted row is followed by rows that
// change one thing each: the certificate, the host, a text that is no certificate, and no
// configured certificate at all.
TEST(WinViewEvents, ACertificateErrorIsOverlookedOnlyForTheConfiguredCertificateAndHost) {
  const std::string pem = "-----BEGIN CERTIFICATE-----\nTUlJQmNlcnQ=\nQUJD\n-----END CERTIFICATE-----\n";
  const std::string other = "-----BEGIN CERTIFICATE-----\nT1RIRVI=\n-----END CERTIFICATE-----\n";
  // The configured host has no port, yet it has to match an address on port 8443.
  const std::optional<TrustedCertificate> trusted = TrustedCertificate{"127.0.0.1", pem};
  struct certificate_case {
    const char* uri;
    std::string presented;
    std::optional<TrustedCertificate> trusted;
    COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION action;
  } cases[] = {
      // The same certificate with other line breaks is still the same.
      {"https://127.0.0.1:8443/v1/me",
       "-----BEGIN CERTIFICATE-----\r\nTUlJQmNlcnQ=QUJD\r\n-----END CERTIFICATE-----\r\n", trusted,
       COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_ALWAYS_ALLOW},
      {"https://127.0.0.1:8443/v1/me", other, trusted, COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_DEFAULT},
      {"https://127.0.0.2:8443/v1/me", pem, trusted, COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_DEFAULT},
      {"https://127.0.0.1:8443/v1/me", "not a certificate", trusted,
       COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_DEFAULT},
      {"https://127.0.0.1:8443/v1/me", pem, std::nullopt,
       COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_DEFAULT},
  };
  for (const auto& c : cases) {
    com_ptr<fake_certificate_args> args(new fake_certificate_args(c.uri, c.presented));
    // Refusing is no error: the call answers S_OK and sets DEFAULT, which leaves the connection to
    // the web view's usual handling of certificate errors.
    EXPECT_EQ(decide_certificate(args.get(), c.trusted), S_OK);
    EXPECT_EQ(args->action, c.action) << c.uri << " " << c.presented;
  }
}

// What the user does in the prompt once it shows, and what the dialog showed them.
struct prompt_user {
  // The first two fields are what the test wants done; the rest are filled in by use_the_prompt.
  // The test initialises them by position, so their order matters.
  std::wstring typed;
  UINT key = VK_RETURN;
  HWND owner = nullptr;
  std::wstring title, question;
};
// A timer callback has no parameter for data of its own, so it finds its orders here. Set it
// before the timer starts and keep the object alive until the dialog has closed. Timer and dialog
// run on the test's own thread, so no lock is needed.
prompt_user* at_prompt = nullptr;

// Stores the first visible dialog and stops the enumeration by returning FALSE. "#32770" is the
// window class of Windows dialogs. A longer class name is cut to 15 characters here and so cannot
// be mistaken for it.
BOOL CALLBACK find_dialog(HWND hwnd, LPARAM found) {
  wchar_t name[16]{};
  GetClassNameW(hwnd, name, 16);
  if (std::wstring_view(name) != L"#32770" || !IsWindowVisible(hwnd)) return TRUE;
  *reinterpret_cast<HWND*>(found) = hwnd;
  return FALSE;
}

// GetWindowTextW returns the length without the ending NUL, and the text is cut to that, so a
// window without text gives an empty string. Texts longer than 255 characters come back shortened.
std::wstring text_of(HWND hwnd) {
  std::wstring text(256, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Types into the focused control of the open dialog and presses a key, as the keyboard would.
void CALLBACK use_the_prompt(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = nullptr;
  // Looks at this thread's windows alone, so a dialog of another program on the desktop is not
  // taken for the prompt.
  EnumThreadWindows(GetCurrentThreadId(), find_dialog, reinterpret_cast<LPARAM>(&dialog));
  // The prompt may not be visible yet. The timer is left running, so the next tick looks again.
  if (!dialog) return;
  // Stopped before anything is typed, or a further tick could type the text a second time. The id
  // is the one handed in, since a timer without a window gets an id chosen by the system.
  KillTimer(nullptr, timer);
  // Owner, title and question are read now because the key posted below closes the dialog.
  at_prompt->owner = GetWindow(dialog, GW_OWNER);
  at_prompt->title = text_of(dialog);
  at_prompt->question = text_of(GetDlgItem(dialog, prompt_question));
  // Whatever control the dialog gave the focus gets the keys, as with a real keyboard. The test
  // thus also depends on the text field having the focus when the prompt opens.
  HWND focused = GetFocus();
  for (wchar_t c : at_prompt->typed)
    PostMessageW(focused, WM_CHAR, c, 1);
  // Posted and not sent, for two reasons: the key stays behind the characters in the queue, and it
  // passes through the dialog's message loop, where Enter and Escape are turned into the dialog's
  // buttons. A sent message would go past that loop.
  PostMessageW(focused, WM_KEYDOWN, at_prompt->key, 1);
}

// The default text is an answer only when confirmed: Enter with nothing typed gives "New folder",
// while Escape gives no answer at all, even after "Contracts" was typed.
TEST(WinViewEvents, APromptIsAnsweredWithTheTextTypedOrTheDefaultAndCancelledWithEscape) {
  // A real window, because the test checks who owns the prompt and whether the owner can be used
  // again. The STATIC class exists already, so none has to be registered.
  HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(owner);
  struct prompt_case {
    std::wstring typed;
    UINT key;
    std::optional<std::string> answer;
  } cases[] = {
      // The default text is selected: typing replaces it.
      {L"Contracts 2025", VK_RETURN, "Contracts 2025"},
      {L"", VK_RETURN, "New folder"},
      {L"Contracts", VK_ESCAPE, std::nullopt},
  };
  for (const auto& c : cases) {
    com_ptr<fake_script_dialog_args> args(
        new fake_script_dialog_args("Name of the new folder:", "New folder"));
    // A new record for each row, so that what one prompt showed cannot pass for the next one's.
    prompt_user user{c.typed, c.key, nullptr, {}, {}};
    at_prompt = &user;
    // Has to come before the next line, which does not return until the prompt is closed. The
    // timer's ticks are delivered by the prompt's own message loop, and that is how one thread can
    // both show the dialog and answer it.
    SetTimer(nullptr, 0, 20, use_the_prompt);
    answer_script_dialog(owner, L"Zarim", args.get());
    // `user` ends with this round of the loop, so the pointer to it must not stay behind.
    at_prompt = nullptr;
    EXPECT_EQ(user.owner, owner);
    EXPECT_EQ(user.title, L"Zarim");
    EXPECT_EQ(user.question, L"Name of the new folder:");
    // On Escape the result must be unset and not empty, so the expected value is nullopt, and the
    // next line expects that Accept was not called.
    EXPECT_EQ(args->result_text, c.answer) << narrow(c.typed);
    EXPECT_EQ(args->accepted, c.answer.has_value()) << narrow(c.typed);
    // The owner was disabled while the prompt was open, and is usable again.
    EXPECT_TRUE(IsWindowEnabled(owner));
  }
  DestroyWindow(owner);
}

// Gives each test a folder of its own and a list of announced files. googletest builds a new
// fixture object for each test, so `saved` always starts empty.
class WinDownloads : public testing::Test {
protected:
  void SetUp() override {
    // The test's name keeps the tests of one run apart. Whatever an earlier run left under the
    // same path is removed, as an old file would change the number a download gets.
    home = std::filesystem::temp_directory_path() /
           ("zarim-win-downloads-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(home);
  }
  void TearDown() override { std::filesystem::remove_all(home); }

  // Just a path: nothing here creates the folder. The tests rely on that to see whether
  // decide_download makes it, or leaves it unmade for a refused download.
  std::filesystem::path downloads() const { return home / "Downloads"; }

  std::filesystem::path home;
  // Filled by the callback given to decide_download, in the order in which downloads complete, not
  // in the order they start.
  std::vector<std::filesystem::path> saved;
};

// Handled keys do not reach the web view. F5 counts with Ctrl or Alt as well as alone, R just with
// Ctrl, and letting a key go does not count. Keys pressed together with Alt arrive as the
// SYSTEM_KEY_DOWN kind, hence the separate row.
TEST(WinViewEvents, TheReloadKeysAreTheShellsAndEditingAndZoomKeysGoToThePage) {
  constexpr auto down = COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN;
  struct key_case {
    const char* name;
    COREWEBVIEW2_KEY_EVENT_KIND kind;
    UINT key;
    bool control;
    bool handled;
  } cases[] = {
      {"F5", down, VK_F5, false, true},
      {"Ctrl+F5", down, VK_F5, true, true},
      {"Ctrl+R", down, 'R', true, true},
      {"the refresh key", down, VK_BROWSER_REFRESH, false, true},
      {"Alt+F5", COREWEBVIEW2_KEY_EVENT_KIND_SYSTEM_KEY_DOWN, VK_F5, false, true},
      {"R typed", down, 'R', false, false},
      {"F5 let go", COREWEBVIEW2_KEY_EVENT_KIND_KEY_UP, VK_F5, false, false},
      {"Ctrl+C", down, 'C', true, false},
      {"Ctrl+Z", down, 'Z', true, false},
      {"Ctrl+plus", down, VK_OEM_PLUS, true, false},
      {"Ctrl+minus", down, VK_OEM_MINUS, true, false},
      {"Ctrl+0", down, '0', true, false},
  };
  for (const auto& c : cases) {
    com_ptr<fake_key_args> args(new fake_key_args(c.kind, c.key));
    decide_accelerator_key(args.get(), c.control);
    EXPECT_EQ(args->handled == TRUE, c.handled) << c.name;
  }
}

TEST_F(WinDownloads, ADownloadLandsInDownloadsUnderACleanedNumberedNameAndIsAnnounced) {
  // The folder the user removed is made again for the first download.
  com_ptr<fake_download_args> first(new fake_download_args(L"C:\\Users\\x\\Downloads\\..Q3 report.pdf"));
  // Of the suggested path only the file name is used, and its leading dots are dropped: "..Q3
  // report.pdf" becomes "Q3 report.pdf" in the test's folder, not in the one suggested.
  decide_download(first.get(), "zarim://localhost/index.html", downloads(),
                  [&](const std::filesystem::path& file) { saved.push_back(file); });
  EXPECT_FALSE(first->cancelled);
  EXPECT_TRUE(first->handled);
  EXPECT_EQ(std::filesystem::path(first->operation->path), downloads() / "Q3 report.pdf");
  // Completed before the second download starts, so it is the file on disk that forces a new name
  // there. The next test covers names taken by downloads still running.
  first->operation->finish(COREWEBVIEW2_DOWNLOAD_STATE_COMPLETED, "first");

  com_ptr<fake_download_args> second(new fake_download_args(L"C:\\Users\\x\\Downloads\\Q3 report.pdf"));
  decide_download(second.get(), "zarim://localhost/index.html", downloads(),
                  [&](const std::filesystem::path& file) { saved.push_back(file); });
  EXPECT_EQ(std::filesystem::path(second->operation->path), downloads() / "Q3 report (2).pdf");
  second->operation->finish(COREWEBVIEW2_DOWNLOAD_STATE_COMPLETED, "second");

  // One that breaks off is not announced.
  com_ptr<fake_download_args> third(new fake_download_args(L"C:\\Users\\x\\Downloads\\Q3 report.pdf"));
  decide_download(third.get(), "zarim://localhost/index.html", downloads(),
                  [&](const std::filesystem::path& file) { saved.push_back(file); });
  // Leaves `saved` as it was: the list checked below holds the first two files alone.
  third->operation->finish(COREWEBVIEW2_DOWNLOAD_STATE_INTERRUPTED, "");

  // An ASSERT, because the lines below index the list and need both entries.
  ASSERT_EQ(saved, (std::vector{downloads() / "Q3 report.pdf", downloads() / "Q3 report (2).pdf"}));
  std::ifstream kept(saved[0]), numbered(saved[1]);
  // The first file must still hold its own bytes, which shows that the second download did not
  // write over it.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "first");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(numbered), {}), "second");
  EXPECT_EQ(download_notice(saved[1]), "Q3 report (2).pdf saved to Downloads");
}

TEST_F(WinDownloads, TwoDownloadsOfOneNameStartedTogetherGetTwoPathsAndOneThatEndsFreesItsName) {
  // Returns the event so that the caller keeps the download alive and can end it later. Dropping
  // the pointer would lose the operation along with its handler.
  auto start = [&] {
    com_ptr<fake_download_args> args(new fake_download_args(L"C:\\Users\\x\\Downloads\\rates.csv"));
    decide_download(args.get(), "zarim://localhost/index.html", downloads(),
                    [&](const std::filesystem::path& file) { saved.push_back(file); });
    return args;
  };
  auto first = start();
  // No file exists yet, as the first download is still running, so "rates (2).csv" can only come
  // from remembering the paths already given out.
  auto second = start();
  EXPECT_EQ(std::filesystem::path(first->operation->path), downloads() / "rates.csv");
  EXPECT_EQ(std::filesystem::path(second->operation->path), downloads() / "rates (2).csv");
  // An interrupted download writes no file and gives its name back, so the third one gets
  // "rates.csv" although the second is still running under "rates (2).csv".
  first->operation->finish(COREWEBVIEW2_DOWNLOAD_STATE_INTERRUPTED, "");
  auto third = start();
  EXPECT_EQ(std::filesystem::path(third->operation->path), downloads() / "rates.csv");
  second->operation->finish(COREWEBVIEW2_DOWNLOAD_STATE_COMPLETED, "second");
  third->operation->finish(COREWEBVIEW2_DOWNLOAD_STATE_COMPLETED, "third");
  // The second download ended before the third, so its file comes first in the list.
  EXPECT_EQ(saved, (std::vector{downloads() / "rates (2).csv", downloads() / "rates.csv"}));
}

// Two rows have a usable folder but a page of another origin; the last has the app's own page but
// an empty path for the folder. Either is enough to cancel.
TEST_F(WinDownloads, ADownloadFromAnotherOriginOrWithoutADownloadsFolderIsCancelled) {
  struct refused_case {
    const char* page;
    std::filesystem::path folder;
  } cases[] = {
      {"https://example.com/", downloads()},
      {"zarim://localhost.evil.example/", downloads()},
      {"zarim://localhost/index.html", {}},
  };
  for (const auto& c : cases) {
    com_ptr<fake_download_args> args(new fake_download_args(L"C:\\Users\\x\\Downloads\\a.pdf"));
    decide_download(args.get(), c.page, c.folder,
                    [&](const std::filesystem::path& file) { saved.push_back(file); });
    EXPECT_TRUE(args->cancelled) << c.page;
    EXPECT_FALSE(args->handled) << c.page;
    // No handler was subscribed, so a refused download cannot be announced later either.
    EXPECT_FALSE(args->operation->on_state) << c.page;
  }
  // Refusing comes before making the folder: a cancelled download leaves nothing on disk.
  EXPECT_FALSE(std::filesystem::exists(downloads()));
}

// Asks the real system and not the fixture's folder, so it holds for a user whose Downloads folder
// is still called that, wherever it lies.
TEST_F(WinDownloads, TheDownloadsKnownFolderIsFound) {
  const std::filesystem::path known = platform::downloads_folder();
  EXPECT_TRUE(known.is_absolute()) << known.string();
  EXPECT_EQ(known.filename(), "Downloads");
}

// A drop goes through two steps, reading the paths from the message and then adding them to the
// scope, and the test checks what the file plugin may read before and after. It drops one file and
// one folder and leaves a third file undropped beside them.
TEST(WinViewEvents, ADropHandsOverItsPointAndFilesWhichJoinTheFileScope) {
  const auto home = std::filesystem::temp_directory_path() /
                    ("zarim-win-drop-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) +
                     "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
  // A failed ASSERT returns before the removal at the end of the test, so a folder left under this
  // path is cleared first.
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home / "drawings");
  std::ofstream(home / "notes.txt") << "dropped";
  std::ofstream(home / "drawings" / "plan.txt") << "plan";
  std::ofstream(home / "beside.txt") << "not dropped";

  // Shared between the plugin and the test: what allow_dropped adds here is in force at the
  // plugin's next read.
  auto scope = std::make_shared<fs_scope>();
  plugin fs = fs_plugin(scope, [] { return std::filesystem::path(); });
  zarim::tests::null_app app;
  // Runs the plugin's read command and returns what it gave its responder. The responder writes to
  // a local variable, so this relies on the command answering before it returns. Without an answer
  // the result is false and null.
  auto read = [&](const std::filesystem::path& p) {
    std::pair<bool, nlohmann::json> answer;
    command_call call{nlohmann::json{{"path", p.string()}}, "main",
                      invoke_responder{[&](bool ok, nlohmann::json v) {
                        answer = {ok, std::move(v)};
                      }}};
    fs.commands.at("read_text_file")(app, call);
    return answer;
  };
  // Nothing has been dropped yet, so the read must fail; otherwise the success further down would
  // prove nothing.
  EXPECT_FALSE(read(home / "notes.txt").first);

  // `x` has a fraction so that rounding on the way would show; `y` is a whole number, which must
  // be accepted just as well.
  const nlohmann::json message{{"drop", file_drop_message}, {"x", 412.5}, {"y", 96}};
  com_ptr<fake_message_with_objects> drop(
      new fake_message_with_objects("zarim://localhost/index.html", message));
  drop->objects->items = {com_ptr<IUnknown>(new fake_file((home / "notes.txt").wstring())),
                          com_ptr<IUnknown>(new fake_file((home / "drawings").wstring())),
                          // Not a file object: passed over.
                          com_ptr<IUnknown>(new fake_objects)};
  // read_file_drop is not given the scope and so cannot widen it. The files become readable
  // through the separate allow_dropped call below.
  auto dropped = read_file_drop(drop.get());
  ASSERT_TRUE(dropped);
  // The paths keep the order of the objects, and the third object, which is no file, leaves no gap
  // or empty entry.
  ASSERT_EQ(dropped->paths, (std::vector{home / "notes.txt", home / "drawings"}));
  // The point is the page's own, in its pixels, whatever the screen's scale.
  EXPECT_EQ(dropped->where.x, 412.5);
  EXPECT_EQ(dropped->where.y, 96);
  scope->allow_dropped(dropped->paths);
  EXPECT_EQ(read(home / "notes.txt"), (std::pair{true, nlohmann::json("dropped")}));
  // Dropping a folder opens the files inside it too, though only the folder was named.
  EXPECT_EQ(read(home / "drawings" / "plan.txt"), (std::pair{true, nlohmann::json("plan")}));
  // Lies in the same parent folder as the dropped items, so this shows that the scope did not grow
  // to their parent.
  EXPECT_FALSE(read(home / "beside.txt").first);
  // The same drop again, and again, merges into what the scope holds: its checks do not grow.
  const std::size_t held = scope->size();
  for (int again = 0; again < 10; ++again)
    scope->allow_dropped(dropped->paths);
  // Ten more drops of the same paths must leave the size alone, or every repeated drop would make
  // later checks slower.
  EXPECT_EQ(scope->size(), held);

  // The same objects in any other message, from another origin or without a point, hand nothing
  // over; nor does a drop without a file.
  struct other_case {
    // The first two rows send the valid message from another origin. The others come from the app
    // with one thing wrong: a bare string, another mark, a mark that is a number, a missing `y`,
    // an `x` given as text.
    const char* source;
    nlohmann::json message;
  } others[] = {
      {"https://example.com/", message},
      {"zarim://localhost.evil.example/", message},
      {"zarim://localhost/index.html", file_drop_message},
      {"zarim://localhost/index.html", {{"drop", "other"}, {"x", 1}, {"y", 2}}},
      {"zarim://localhost/index.html", {{"drop", 7}, {"x", 1}, {"y", 2}}},
      {"zarim://localhost/index.html", {{"drop", file_drop_message}, {"x", 1}}},
      {"zarim://localhost/index.html", {{"drop", file_drop_message}, {"x", "1"}, {"y", 2}}},
  };
  for (const auto& c : others) {
    com_ptr<fake_message_with_objects> other(new fake_message_with_objects(c.source, c.message));
    // The real files go with each message, so a refusal is due to the source or the form and not
    // to a lack of files.
    other->objects = drop->objects;
    EXPECT_FALSE(read_file_drop(other.get())) << c.source << " " << c.message.dump();
  }
  com_ptr<fake_message_with_objects> empty(
      new fake_message_with_objects("zarim://localhost/index.html", message));
  // Here origin and message are right and the one object is no file, so no path is left and the
  // whole drop is refused instead of giving an empty list.
  empty->objects->items = {com_ptr<IUnknown>(new fake_objects)};
  EXPECT_FALSE(read_file_drop(empty.get()));
  std::filesystem::remove_all(home);
}

} // namespace
