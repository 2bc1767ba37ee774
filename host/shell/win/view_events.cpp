/*
 * Turns web view events into decisions: each function reads what it needs from the event's
 * arguments, checks it, and either writes the verdict back into them or returns the parsed content
 * to its caller. Page messages, downloads and app requests are first checked against the
 * application origin. Where something cannot be read, the functions mostly fall back to the
 * stricter outcome: a cancelled load, a hidden menu, no call, the default certificate handling. No
 * state is kept here between events, apart from the download handler, which holds its claimed path
 * until the download ends.
 */
#include "shell/win/view_events.hpp"

#include "shell/download_names.hpp"
#include "shell/engine_menu.hpp"
#include "shell/raw_call.hpp"
#include "shell/text.hpp"
#include "shell/url.hpp"
#include "shell/win/prompt_dialog.hpp"
#include "shell/win/wide.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace zarim::shell::win {
namespace {

// The base64 body of a PEM text, without its armour lines and line breaks.
std::string pem_body(std::string_view pem) {
  // Only the first block counts: reading stops at its END line, so further certificates in the
  // text are ignored. A text without a BEGIN line gives an empty string, which callers must not
  // take for a match.
  std::string body;
  bool inside = false;
  while (!pem.empty()) {
    std::size_t end = pem.find('\n');
    std::string_view line = pem.substr(0, end);
    pem.remove_prefix(end == std::string_view::npos ? pem.size() : end + 1);
    if (line.starts_with("-----BEGIN ")) {
      inside = true;
    } else if (line.starts_with("-----END ")) {
      break;
    } else if (inside) {
      // Dropping all white space also removes the carriage return of CRLF lines, so "MIIB\r\n" and
      // "AAAA\n" join to "MIIBAAAA". The cast is needed because isspace is undefined for negative
      // char values.
      for (char c : line)
        if (!std::isspace(static_cast<unsigned char>(c))) body += c;
    }
  }
  return body;
}

std::string request_header(ICoreWebView2HttpRequestHeaders* headers, std::string_view name) {
  co_string value;
  // A missing header and an unreadable one both come back as an empty string, so callers cannot
  // tell them from an empty value.
  if (!headers || FAILED(headers->GetHeader(widen(name).c_str(), value.put()))) return {};
  return value.utf8();
}

// The engine's editing actions, by the names its menu items carry whatever the user's language.
bool edits(std::wstring_view name) {
  static constexpr std::array<std::wstring_view, 8> editing{
      L"undo", L"redo", L"cut", L"copy", L"paste", L"pasteAndMatchStyle", L"selectAll", L"spellCheck",
  };
  return std::ranges::find(editing, name) != editing.end();
}

} // namespace

bool is_raw_call(ICoreWebView2WebResourceRequest* request) {
  co_string method, uri;
  if (FAILED(request->get_Method(method.put())) || method.view() != L"POST") return false;
  if (FAILED(request->get_Uri(uri.put()))) return false;
  const std::string address = uri.utf8();
  // The query and fragment are cut off before the comparison, so the raw-call path followed by
  // "?x=1" still matches. Without either, find_first_of gives npos and the whole address is
  // compared.
  return std::string_view(address).substr(0, address.find_first_of("?#")) ==
         concat(app_origin, raw_call_path);
}

std::expected<ipc_message, raw_body_failure> read_raw_call(ICoreWebView2WebResourceRequest* request,
                                                           std::string_view label) {
  const auto unreadable = std::unexpected(raw_body_failure::unreadable);
  com_ptr<ICoreWebView2HttpRequestHeaders> headers;
  if (FAILED(request->get_Headers(headers.put()))) return unreadable;
  // A raw call counts only from the window it names: its key is that window's own.
  if (request_header(headers.get(), raw_call_window_header) != label) return unreadable;
  com_ptr<IStream> content;
  const bool has_content = SUCCEEDED(request->get_Content(content.put())) && content;
  // STATFLAG_NONAME keeps Stat from allocating a name that would have to be freed here.
  STATSTG stat{};
  const bool sized = has_content && SUCCEEDED(content->Stat(&stat, STATFLAG_NONAME));
  // A body that states its size is refused before any of it is read. One that cannot state it goes
  // on with a size of 0 and is judged while it is read.
  if (sized && stat.cbSize.QuadPart > raw_body_limit) return std::unexpected(raw_body_failure::too_large);
  // Gives the number of bytes read, 0 at the end or when there is no body, and nothing when the
  // stream fails, so a broken body is not mistaken for a finished one. IStream takes its count as
  // a ULONG, so a request for more than 1 GiB is cut to 1 GiB.
  auto read = [&](char* buffer, std::size_t room) -> std::optional<std::size_t> {
    if (!has_content) return 0;
    ULONG n = 0;
    const auto asked = static_cast<ULONG>(std::min<std::size_t>(room, 1U << 30U));
    if (FAILED(content->Read(buffer, asked, &n))) return std::nullopt;
    return n;
  };
  return raw_call_from_body({request_header(headers.get(), raw_call_key_header),
                             request_header(headers.get(), raw_call_command_header),
                             request_header(headers.get(), raw_call_bytes_header),
                             request_header(headers.get(), raw_call_body_header)},
                            sized ? static_cast<std::size_t>(stat.cbSize.QuadPart) : 0, read);
}

http_response raw_call_answer(std::optional<std::string> text) {
  http_response response;
  if (!text) {
    response.status = 403;
    return response;
  }
  // The text is passed on byte for byte and labelled as JSON without being parsed, so the caller
  // must supply valid JSON.
  response.headers.emplace_back("Content-Type", "application/json");
  response.body.assign(text->begin(), text->end());
  return response;
}

HRESULT serve_app_request(ICoreWebView2WebResourceRequestedEventArgs* args, const AppContext& context,
                          std::string_view window_origin, const response_maker& make_response) {
  com_ptr<ICoreWebView2WebResourceRequest> request;
  if (HRESULT hr = args->get_Request(request.put()); FAILED(hr)) return hr;
  co_string uri;
  if (HRESULT hr = request->get_Uri(uri.put()); FAILED(hr)) return hr;
  std::string address = uri.utf8();
  // Success without a response set leaves the request to the web view's normal loading.
  if (!in_app_origin(address)) return S_OK;
  http_response answer =
      serve_page_request(context.assets, context.config.app.security.csp, address, window_origin);
  com_ptr<ICoreWebView2WebResourceResponse> response = make_response(answer);
  if (!response) return E_FAIL;
  return args->put_Response(response.get());
}

std::optional<page_call> read_page_call(ICoreWebView2WebMessageReceivedEventArgs* args) {
  co_string source;
  if (FAILED(args->get_Source(source.put())) || !in_app_origin(source.utf8())) return std::nullopt;
  co_string json;
  if (FAILED(args->get_WebMessageAsJson(json.put()))) return std::nullopt;
  // With exceptions turned off, malformed JSON gives a discarded value, which the is_object check
  // below rejects together with arrays and plain values.
  auto message = nlohmann::json::parse(json.utf8(), nullptr, false);
  if (!message.is_object()) return std::nullopt;
  auto id = message.find("id");
  auto key = message.find("key");
  auto cmd = message.find("cmd");
  // The number must be an unsigned integer: -1, 1.5 and "1" are all refused, since the answer has
  // to carry back exactly the id the page sent.
  if (id == message.end() || !id->is_number_unsigned() || key == message.end() || !key->is_string() ||
      cmd == message.end() || !cmd->is_string())
    return std::nullopt;
  // The payload starts as JSON null and stays so when the message has no "args".
  page_call call{id->get<std::uint64_t>(),
                 {key->get<std::string>(), cmd->get<std::string>(), nlohmann::json()}};
  // Bytes come by the raw calls; a message's arguments are JSON under "args".
  if (auto given = message.find("args"); given != message.end()) call.message.payload = std::move(*given);
  return call;
}

std::string page_answer(std::uint64_t id, bool ok, nlohmann::json value) {
  // Call 7 answered with 3 gives {"id":7,"ok":true,"value":3}; with `ok` false the same value goes
  // under "error" instead.
  return nlohmann::json{{"id", id}, {"ok", ok}, {ok ? "value" : "error", std::move(value)}}.dump();
}

void decide_navigation(ICoreWebView2NavigationStartingEventArgs* args, const navigation_rule& allow) {
  co_string uri;
  // An address that cannot be read is cancelled without asking the rule.
  if (FAILED(args->get_Uri(uri.put())) || !allow(uri.utf8())) args->put_Cancel(TRUE);
}

void decide_accelerator_key(ICoreWebView2AcceleratorKeyPressedEventArgs* args, bool control) {
  COREWEBVIEW2_KEY_EVENT_KIND kind{};
  UINT key = 0;
  if (FAILED(args->get_KeyEventKind(&kind)) || FAILED(args->get_VirtualKey(&key))) return;
  // Key releases are left alone. The system kind covers keys pressed together with Alt, so Alt+F5
  // is caught as well.
  if (kind != COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN && kind != COREWEBVIEW2_KEY_EVENT_KIND_SYSTEM_KEY_DOWN)
    return;
  // Letter keys have their capital letter as virtual key code, whatever the Shift state, so this
  // one test covers Ctrl+R and Ctrl+Shift+R.
  if (key == VK_F5 || key == VK_BROWSER_REFRESH || (control && key == 'R')) args->put_Handled(TRUE);
}

void decide_new_window(ICoreWebView2NewWindowRequestedEventArgs* args, const navigation_rule& allow) {
  // Set before the address is read, so that no window opens even when reading it fails. The rule's
  // answer below is not used: it is called for what it does with the address.
  args->put_Handled(TRUE);
  co_string uri;
  if (SUCCEEDED(args->get_Uri(uri.put())) && !uri.view().empty()) allow(uri.utf8());
}

void answer_script_dialog(HWND owner, const std::wstring& title,
                          ICoreWebView2ScriptDialogOpeningEventArgs* args) {
  COREWEBVIEW2_SCRIPT_DIALOG_KIND kind{};
  if (FAILED(args->get_Kind(&kind))) return;
  co_string text;
  args->get_Message(text.put());
  const std::wstring message(text.view());
  switch (kind) {
  case COREWEBVIEW2_SCRIPT_DIALOG_KIND_ALERT:
    MessageBoxW(owner, message.c_str(), title.c_str(), MB_OK);
    break;
  case COREWEBVIEW2_SCRIPT_DIALOG_KIND_CONFIRM:
    // Without Accept the page's confirm returns false.
    if (MessageBoxW(owner, message.c_str(), title.c_str(), MB_OKCANCEL) == IDOK) args->Accept();
    break;
  case COREWEBVIEW2_SCRIPT_DIALOG_KIND_PROMPT: {
    co_string given;
    args->get_DefaultText(given.put());
    // Without Accept the prompt answers null, as a cancelled one does.
    if (auto answer = ask_for_text(owner, title, message, std::wstring(given.view()))) {
      args->put_ResultText(answer->c_str());
      args->Accept();
    }
    break;
  }
  case COREWEBVIEW2_SCRIPT_DIALOG_KIND_BEFOREUNLOAD:
    // Leaving the page is accepted at once, without a question to the user.
    args->Accept();
    break;
  }
}

void decide_download(ICoreWebView2DownloadStartingEventArgs* args, std::string_view page_uri,
                     const std::filesystem::path& folder, download_saved saved) {
  co_string suggested;
  if (!in_app_origin(page_uri) || FAILED(args->get_ResultFilePath(suggested.put()))) {
    args->put_Cancel(TRUE);
    return;
  }
  // The web view suggests its own folder with the name the page gave.
  auto target = download_path(folder, narrow(std::filesystem::path(suggested.view()).filename().wstring()));
  if (!target) {
    args->put_Cancel(TRUE);
    return;
  }
  args->put_ResultFilePath(target->c_str());
  args->put_Handled(TRUE);
  com_ptr<ICoreWebView2DownloadOperation> operation;
  if (FAILED(args->get_DownloadOperation(operation.put())) || !operation) return;
  // The token is not kept, since the handler is never removed by hand. It holds its own copies of
  // the callback and the claimed path because it runs after this function has returned.
  EventRegistrationToken token{};
  // A download that ended, however it ended, leaves its name free for the next.
  operation->add_StateChanged(
      make_handler<ICoreWebView2StateChangedEventHandler>([saved = std::move(saved), claimed = *target](
                                                              ICoreWebView2DownloadOperation* sender,
                                                              IUnknown*) {
        COREWEBVIEW2_DOWNLOAD_STATE state{};
        // Only a final state goes further. An interrupted download gives its name back below but
        // is not reported as saved.
        if (FAILED(sender->get_State(&state)) || state == COREWEBVIEW2_DOWNLOAD_STATE_IN_PROGRESS)
          return S_OK;
        release_download_path(claimed);
        co_string path;
        if (state == COREWEBVIEW2_DOWNLOAD_STATE_COMPLETED &&
            SUCCEEDED(sender->get_ResultFilePath(path.put())))
          saved(std::filesystem::path(path.view()));
        return S_OK;
      }).get(),
      &token);
}

std::optional<file_drop> read_file_drop(ICoreWebView2WebMessageReceivedEventArgs* args) {
  co_string source, json;
  if (FAILED(args->get_Source(source.put())) || !in_app_origin(source.utf8()) ||
      FAILED(args->get_WebMessageAsJson(json.put())))
    return std::nullopt;
  const auto message = nlohmann::json::parse(json.utf8(), nullptr, false);
  if (!message.is_object()) return std::nullopt;
  const auto kind = message.find("drop"), x = message.find("x"), y = message.find("y");
  // The point may be given as whole or fractional numbers, so is_number is enough. All three
  // fields are checked before any is read, because get throws on a wrong type.
  if (kind == message.end() || !kind->is_string() ||
      kind->get_ref<const std::string&>() != file_drop_message || x == message.end() || !x->is_number() ||
      y == message.end() || !y->is_number())
    return std::nullopt;
  file_drop drop{{}, {x->get<double>(), y->get<double>()}};
  // `args` is borrowed from the caller, so the wrapper takes a reference of its own before asking
  // for the newer interface. A runtime without that interface gives null, and the drop is ignored.
  auto with_objects = com_ptr<ICoreWebView2WebMessageReceivedEventArgs>::retain(args)
                          .as<ICoreWebView2WebMessageReceivedEventArgs2>();
  com_ptr<ICoreWebView2ObjectCollectionView> objects;
  UINT32 count = 0;
  if (!with_objects || FAILED(with_objects->get_AdditionalObjects(objects.put())) || !objects ||
      FAILED(objects->get_Count(&count)))
    return std::nullopt;
  for (UINT32 i = 0; i < count; ++i) {
    com_ptr<IUnknown> object;
    // An object that cannot be read, is not a file or has no path is skipped, so one bad entry
    // does not lose the others.
    if (FAILED(objects->GetValueAtIndex(i, object.put())) || !object) continue;
    co_string path;
    if (auto file = object.as<ICoreWebView2File>();
        file && SUCCEEDED(file->get_Path(path.put())) && !path.view().empty())
      drop.paths.emplace_back(path.view());
  }
  if (drop.paths.empty()) return std::nullopt;
  return drop;
}

HRESULT decide_context_menu(ICoreWebView2ContextMenuRequestedEventArgs* args) {
  com_ptr<ICoreWebView2ContextMenuTarget> target;
  BOOL editable = FALSE;
  if (FAILED(args->get_ContextMenuTarget(target.put())) || !target ||
      FAILED(target->get_IsEditable(&editable)))
    editable = FALSE;
  com_ptr<ICoreWebView2ContextMenuItemCollection> items;
  UINT32 count = 0;
  if (FAILED(args->get_MenuItems(items.put())) || !items || FAILED(items->get_Count(&count)))
    return args->put_Handled(TRUE);
  // Holds one entry for each menu item, even for those that cannot be read, so that an index here
  // is the same item's index in the menu. Unreadable items count as `other`.
  std::vector<engine_entry> entries;
  for (UINT32 i = 0; i < count; ++i) {
    com_ptr<ICoreWebView2ContextMenuItem> item;
    COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND kind{};
    co_string name;
    if (FAILED(items->GetValueAtIndex(i, item.put())) || !item || FAILED(item->get_Kind(&kind)) ||
        FAILED(item->get_Name(name.put())))
      entries.push_back(engine_entry::other);
    else if (kind == COREWEBVIEW2_CONTEXT_MENU_ITEM_KIND_SEPARATOR)
      entries.push_back(engine_entry::separator);
    else
      entries.push_back(edits(name.view()) ? engine_entry::editing : engine_entry::other);
  }
  const std::vector<bool> kept = kept_engine_entries(entries, editable != FALSE);
  // From the end, so that the indices of the entries still to go stay as they were.
  for (UINT32 i = count; i-- > 0;)
    if (!kept[i] && FAILED(items->RemoveValueAtIndex(i))) return args->put_Handled(TRUE);
  // With nothing left the menu does not show at all.
  if (std::ranges::find(kept, true) == kept.end()) return args->put_Handled(TRUE);
  return S_OK;
}

HRESULT decide_certificate(ICoreWebView2ServerCertificateErrorDetectedEventArgs* args,
                           const std::optional<TrustedCertificate>& trusted) {
  // The exception is made only when every check below passes; any failure on the way leaves the
  // web view's own handling of the error.
  auto action = COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_DEFAULT;
  co_string uri;
  com_ptr<ICoreWebView2Certificate> certificate;
  co_string pem;
  if (trusted && SUCCEEDED(args->get_RequestUri(uri.put())) &&
      SUCCEEDED(args->get_ServerCertificate(certificate.put())) && certificate &&
      SUCCEEDED(certificate->ToPemEncoding(pem.put()))) {
    auto address = parse_url(uri.utf8());
    std::string presented = pem_body(pem.utf8());
    // The base64 bodies are compared, not the PEM texts, so different line lengths or line endings
    // do not matter. The test for empty keeps two texts without a certificate from counting as
    // equal.
    if (address && address->scheme == "https" && address->host == trusted->host && !presented.empty() &&
        presented == pem_body(trusted->pem))
      action = COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_ALWAYS_ALLOW;
  }
  return args->put_Action(action);
}

} // namespace zarim::shell::win
