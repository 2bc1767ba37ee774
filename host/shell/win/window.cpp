/*
 * Runs one top-level window and the web view inside it. The constructor creates, sizes and shows
 * the native window at once, then asks the host for the web view environment; `attach`, `attached`
 * and `listen` finish the work when the engine answers, which may be much later or after the
 * window is gone. Until then `controller_` and `view_` are empty, and the code that uses them
 * tests for that. Window messages come in through `procedure` and `handle`, engine events through
 * the handlers set in `listen`, and both end in the callbacks of `window_host`. `committed_uri_`
 * links the handlers: it holds the address of the document last loaded.
 */
#include "shell/win/window.hpp"

#include "shell/protocol.hpp"
#include "shell/raw_call.hpp"
#include "shell/win/frame.hpp"
#include "shell/win/wide.hpp"
#include "shell/win/win32_error.hpp"

#include <nlohmann/json.hpp>

#include <dwmapi.h>
#include <shlwapi.h>

#include <cmath>
#include <utility>

namespace zarim::shell::win {
namespace {

// `register_window_class` must have run before the first window is made; without the class
// CreateWindowExW fails and the window has no handle.
constexpr wchar_t window_class[] = L"Zarim.Window";

std::string reason_of(int status) {
  if (status < 400) return "OK";
  return status == 403 ? "Forbidden" : "Internal Server Error";
}

// The environment's response object for an answer of the application protocol.
com_ptr<ICoreWebView2WebResourceResponse> make_response(ICoreWebView2Environment* environment,
                                                        const http_response& answer) {
  // The stream takes a copy of the bytes, so `answer` need not outlive this call.
  com_ptr<IStream> body(SHCreateMemStream(answer.body.data(), static_cast<UINT>(answer.body.size())));
  if (!body) return {};
  std::string headers;
  // The engine wants all headers in one string, one per line, such as "Content-Type: text/html"
  // followed by CR LF.
  for (const auto& [name, value] : answer.headers)
    headers.append(name).append(": ").append(value).append("\r\n");
  com_ptr<ICoreWebView2WebResourceResponse> response;
  environment->CreateWebResourceResponse(body.get(), answer.status, widen(reason_of(answer.status)).c_str(),
                                         widen(headers).c_str(), response.put());
  return response;
}

} // namespace

// The order of `keys` fixes the order of `values`, and with it the members of `page_area`: index 2
// is the width and 3 the height.
std::optional<page_area> page_area_from_json(const nlohmann::json& reported) {
  if (!reported.is_object()) return std::nullopt;
  double values[4]{};
  const char* keys[] = {"x", "y", "width", "height"};
  for (int i = 0; i < 4; ++i) {
    auto v = reported.find(keys[i]);
    // The type is tested before the value is read, as `get<double>` throws on a string or null.
    if (v == reported.end() || !v->is_number() || !std::isfinite(v->get<double>())) return std::nullopt;
    values[i] = v->get<double>();
  }
  // Only the size must be positive. A position may be negative, so x = -4 with a size of 46 by 32
  // passes, while a height of 0 gives none.
  if (values[2] <= 0 || values[3] <= 0) return std::nullopt;
  return page_area{values[0], values[1], values[2], values[3]};
}

std::expected<void, error> register_window_class(HINSTANCE instance, HICON icon) {
  WNDCLASSEXW c{};
  c.cbSize = sizeof c;
  c.style = CS_HREDRAW | CS_VREDRAW;
  // Messages sent while CreateWindowExW is still running get the default treatment; the
  // constructor puts `window::procedure` in place afterwards.
  c.lpfnWndProc = DefWindowProcW;
  c.hInstance = instance;
  c.hIcon = icon;
  c.hIconSm = icon;
  c.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // the standard arrow
  // A system colour given in place of a brush must have 1 added to its index.
  c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  c.lpszClassName = window_class;
  // When the first registration fails the second is not tried, so the error read below is still
  // the first one's.
  if (!RegisterClassExW(&c) || !register_maximize_button_class(instance))
    return std::unexpected(from_win32(GetLastError()));
  return {};
}

// The host is kept by reference and must outlive the window. If the native window cannot be made,
// `handle()` stays null and no web view is asked for.
window::window(const window_host& host, const WindowConfig& c)
    : host_(host), label_(c.label), frameless_(!c.decorations), resizable_(c.resizable),
      devtools_(c.devtools.value_or(false)), takes_drops_(c.dragDropEnabled), min_width_(c.minWidth),
      min_height_(c.minHeight), max_width_(c.maxWidth), max_height_(c.maxHeight),
      start_address_(page_address(c.url)) {
  DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  // A window that cannot be resized loses its maximise box too, whatever `maximizable` says.
  if (!c.resizable) style &= ~(WS_THICKFRAME | WS_MAXIMIZEBOX);
  if (!c.maximizable) style &= ~WS_MAXIMIZEBOX;
  if (!c.minimizable) style &= ~WS_MINIMIZEBOX;
  DWORD extended = 0;
  if (c.alwaysOnTop) extended |= WS_EX_TOPMOST;
  if (c.skipTaskbar) extended |= WS_EX_TOOLWINDOW;
  hwnd_ = CreateWindowExW(extended, window_class, widen(c.title).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, host.instance, nullptr);
  if (!hwnd_) return;
  // The window procedure takes over once the window exists; the frame is computed again below.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // The pointer to this object is stored before the procedure is swapped in, so the first message
  // that arrives already finds it.
  SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&window::procedure));
  // This greys the close command for the user only; `close()` posts WM_CLOSE and still works.
  if (!c.closable) EnableMenuItem(GetSystemMenu(hwnd_, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  if (c.theme) set_theme(*c.theme);

  UINT dpi = GetDpiForWindow(hwnd_);
  RECT outer{0, 0, device_pixels(c.width, dpi), device_pixels(c.height, dpi)};
  // The configured size is that of the content, so a framed window grows by its frame. The left
  // and top edges turn negative, which is why the size is a difference: {-8, -31, 1208, 908} is
  // 1216 by 939.
  if (!frameless_) AdjustWindowRectExForDpi(&outer, style, FALSE, extended, dpi);
  int width = outer.right - outer.left, height = outer.bottom - outer.top;
  // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE again, now to `handle`; without it a
  // frameless window could keep the frame computed at its creation.
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
  int x = 0, y = 0;
  // A position counts only when both coordinates are given, and then it wins over `center`. With x
  // alone, the window is centred or left where the system put it.
  if (c.x && c.y) {
    x = device_pixels(*c.x, dpi);
    y = device_pixels(*c.y, dpi);
  } else if (c.center) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor);
    // Centred in the work area, which leaves out the taskbar. On a second screen from 1920 to
    // 3840, a width of 1216 gives (1920 + 3840 - 1216) / 2 = 2272.
    x = (monitor.rcWork.left + monitor.rcWork.right - width) / 2;
    y = (monitor.rcWork.top + monitor.rcWork.bottom - height) / 2;
  } else {
    flags |= SWP_NOMOVE;
  }
  // A change of size sends WM_SIZE from within this call, so the host's `on_resize` can run before
  // the constructor has returned.
  SetWindowPos(hwnd_, nullptr, x, y, width, height, flags);

  int show = SW_HIDE;
  // `maximized` is tested before `focus`, so a window that starts maximised is shown the same way
  // whether or not it asks for the focus.
  if (c.visible) show = c.maximized ? SW_SHOWMAXIMIZED : c.focus ? SW_SHOW : SW_SHOWNOACTIVATE;
  ShowWindow(hwnd_, show);
  if (c.visible) UpdateWindow(hwnd_);

  // The callback holds a weak pointer and not `this`, because the environment may come after the
  // window has been deleted.
  host.with_environment([weak = std::weak_ptr<window*>(alive_)](ICoreWebView2Environment* environment) {
    if (auto self = weak.lock()) (*self)->attach(environment);
  });
}

window::~window() {
  // Emptied first, so that a handler or posted job running from here on finds no window. The
  // button and the web view then go before the native window that contains them.
  alive_.reset();
  maximize_button_.reset();
  if (controller_) controller_->Close();
  if (hwnd_ && !destroyed_) {
    // With the user data cleared, `procedure` passes the messages of DestroyWindow to the default
    // handling. Deleting a window that is still open therefore reports no `destroyed` event.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

void window::focus() {
  // SetForegroundWindow alone would leave a minimised window minimised.
  if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
  SetForegroundWindow(hwnd_);
}

// The move follows the pointer while the left button, pressed in a drag region, stays down; it
// starts where the pointer is, as a press on a caption would.
bool window::start_dragging() {
  POINT at{};
  // The high bit says that the button is down at this moment. If it has already been let go there
  // is nothing to follow, and a move begun now would stick to the pointer.
  if (!(GetAsyncKeyState(VK_LBUTTON) & 0x8000) || !GetCursorPos(&at)) return false;
  // A window of this thread that still captures the mouse would keep its messages from the move.
  ReleaseCapture();
  // Posted and not sent, so this returns before the system's own move loop starts; `handle` leaves
  // the message to DefWindowProcW, which runs that loop.
  PostMessageW(hwnd_, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y));
  return true;
}

void window::set_title(const std::string& title) { SetWindowTextW(hwnd_, widen(title).c_str()); }

// Windows 10 1809 and later draw the title bar dark by attribute 20, which MinGW's headers do not
// name; earlier ones leave it as it is. The frame is drawn again at once, in the new colours.
void window::set_theme(WindowTheme theme) {
  constexpr DWORD immersive_dark_mode = 20;
  const BOOL dark = theme == WindowTheme::dark ? TRUE : FALSE;
  if (SUCCEEDED(DwmSetWindowAttribute(hwnd_, immersive_dark_mode, &dark, sizeof dark)))
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// The button is made at the first area, moved by later ones and destroyed when the page reports
// none. A framed window ignores the call, as it has the system's own button.
void window::place_maximize_button(std::optional<page_area> area) {
  if (!frameless_) return;
  maximize_area_ = area;
  if (!area) {
    maximize_button_.reset();
    return;
  }
  if (!maximize_button_)
    maximize_button_ = std::make_unique<maximize_button>(hwnd_, host_.instance,
                                                         maximize_button_events{
                                                             .clicked = [this] { toggle_maximize(); },
                                                             .hovered =
                                                                 [this](bool hovered) {
                                                                   // This callback may be left unset. Others, such as
                                                                   // `on_resize` and `on_event`, are called without a
                                                                   // test and must be set.
                                                                   if (host_.on_maximize_hover)
                                                                     host_.on_maximize_hover(label_, hovered);
                                                                 },
                                                         });
  lay_maximize_button();
}

// The page's pixels are the view's logical ones times the engine's zoom, from the view's corner
// within the client area. A change of the zoom resizes the page, which then reports its button again.
void window::lay_maximize_button() {
  // Also called on each WM_SIZE, when there may be no button yet.
  if (!maximize_button_ || !maximize_area_) return;
  double zoom = 1;
  if (controller_) controller_->get_ZoomFactor(&zoom);
  const RECT view = view_bounds();
  const UINT dpi = GetDpiForWindow(hwnd_);
  auto device = [&](double page) { return device_pixels(page * zoom, dpi); };
  const page_area& a = *maximize_area_;
  // The far edges are converted from the sum and not from a rounded width, so rounding does not
  // add up. At a zoom of 1.25, an x of 100 goes into `device_pixels` as 125.
  maximize_button_->place({view.left + device(a.x), view.top + device(a.y), view.left + device(a.x + a.width),
                           view.top + device(a.y + a.height)});
}

void window::evaluate(const std::string& script) {
  // A script given before the web view exists is dropped, not kept for later; `post_message`
  // treats its messages the same way.
  if (view_) view_->ExecuteScript(widen(script).c_str(), nullptr);
}

void window::post_message(const std::string& json) {
  // The text must be valid JSON, or the engine refuses it.
  if (view_) view_->PostWebMessageAsJson(widen(json).c_str());
}

RECT window::view_bounds() const {
  RECT r{};
  GetClientRect(hwnd_, &r);
  // A frameless window has its resize borders inside the client area, so the view cannot fill it
  // as it does in a framed one.
  return frameless_ ? view_area(r, GetDpiForWindow(hwnd_), resizable_, IsZoomed(hwnd_)) : r;
}

void window::notify_size() {
  // A minimised window has an empty client area, which would otherwise be reported as its size.
  if (IsIconic(hwnd_)) return;
  RECT r{};
  GetClientRect(hwnd_, &r);
  UINT dpi = GetDpiForWindow(hwnd_);
  int width = logical_pixels(r.right - r.left, dpi), height = logical_pixels(r.bottom - r.top, dpi);
  bool now_maximized = maximized();
  // WM_SIZE can come without a change worth telling. The maximised state is compared too, so the
  // host hears of a switch even when the logical size stays the same.
  if (width == width_ && height == height_ && now_maximized == was_maximized_) return;
  // Stored before the callback, so that a resize made from within `on_resize` is compared with the
  // new values.
  width_ = width;
  height_ = height;
  was_maximized_ = now_maximized;
  host_.on_resize(label_, width, height);
}

void window::min_max_info(MINMAXINFO& info) const {
  UINT dpi = GetDpiForWindow(hwnd_);
  // The limits are of the content; a framed window adds its frame.
  RECT frame{0, 0, 0, 0};
  if (!frameless_)
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)), dpi);
  int extra_w = frame.right - frame.left, extra_h = frame.bottom - frame.top;
  // A limit that is not set leaves the value the system filled in. A minimum of 400 device pixels
  // with a frame 16 wide becomes 416.
  if (min_width_) info.ptMinTrackSize.x = device_pixels(*min_width_, dpi) + extra_w;
  if (min_height_) info.ptMinTrackSize.y = device_pixels(*min_height_, dpi) + extra_h;
  if (max_width_) info.ptMaxTrackSize.x = device_pixels(*max_width_, dpi) + extra_w;
  if (max_height_) info.ptMaxTrackSize.y = device_pixels(*max_height_, dpi) + extra_h;
}

LRESULT CALLBACK window::procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
  return self->handle(message, wparam, lparam);
}

// A `break` hands the message on to DefWindowProcW; a `return` ends it here.
LRESULT window::handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
  case WM_NCCALCSIZE:
    // Only with a true `wparam` does `lparam` point to NCCALCSIZE_PARAMS; otherwise it is a plain
    // rectangle.
    if (!frameless_ || !wparam) break;
    // The whole window is client area; maximized, the part beyond the screen's edge is not.
    if (IsZoomed(hwnd_)) {
      auto* sizes = reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam);
      int overhang = maximized_overhang(GetDpiForWindow(hwnd_));
      // The first rectangle arrives as the window's and leaves as the client area's. With an
      // overhang of 8, {-8, -8, 1928, 1048} becomes {0, 0, 1920, 1040}.
      InflateRect(&sizes->rgrc[0], -overhang, -overhang);
    }
    return 0;
  case WM_NCHITTEST: {
    if (!frameless_) break;
    RECT bounds{};
    GetWindowRect(hwnd_, &bounds);
    // The halves are signed: on a screen left of the main one, x = -100 arrives as 65436, and the
    // cast to short restores it.
    POINT p{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
    return frame_hit(bounds, p, GetDpiForWindow(hwnd_), resizable_, IsZoomed(hwnd_));
  }
  case WM_GETMINMAXINFO:
    min_max_info(*reinterpret_cast<MINMAXINFO*>(lparam));
    return 0;
  case WM_DPICHANGED: {
    const auto* suggested = reinterpret_cast<const RECT*>(lparam);
    // The system's suggested rectangle suits the new scaling; when it changes the size, WM_SIZE
    // follows and lays out the view and the button again.
    SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
  }
  case WM_SIZE:
    // Sizes that come before the controller exists are not lost, as `attached` sets the bounds
    // itself.
    if (controller_) controller_->put_Bounds(view_bounds());
    lay_maximize_button();
    notify_size();
    return 0;
  case WM_MOVE:
    if (controller_) controller_->NotifyParentWindowPositionChanged();
    return 0;
  case WM_SETFOCUS:
    // The focus is passed on to the page, since keys would otherwise stay with the outer window.
    if (controller_) controller_->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
    return 0;
  case WM_ACTIVATE:
    // Sent for gaining and for losing activation. The default handling must still run, as it gives
    // the window the keyboard focus.
    host_.on_event(label_, window_event_kind::focus_changed);
    break;
  case WM_CLOSE:
    // The event announces the close and cannot stop it. The host must not delete the window during
    // it, because `hwnd_` is used right after.
    host_.on_event(label_, window_event_kind::close_requested);
    DestroyWindow(hwnd_);
    return 0;
  case WM_DESTROY:
    // Set before the event, so that the destructor leaves the dead handle alone. The object must
    // still outlive the callback, as WM_NCDESTROY follows through the same procedure.
    destroyed_ = true;
    host_.on_event(label_, window_event_kind::destroyed);
    return 0;
  default:
    break;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

void window::attach(ICoreWebView2Environment* given) {
  auto environment = com_ptr<ICoreWebView2Environment>::retain(given);
  auto done = make_handler<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
      [weak = std::weak_ptr<window*>(alive_), environment](HRESULT result,
                                                           ICoreWebView2Controller* controller) {
        auto self = weak.lock();
        // A failed creation leaves the window open without a web view.
        if (!self || FAILED(result) || !controller) return S_OK;
        return (*self)->attached(environment.get(), controller);
      });
  environment->CreateCoreWebView2Controller(hwnd_, done.get());
}

HRESULT window::attached(ICoreWebView2Environment* environment, ICoreWebView2Controller* controller) {
  controller_ = com_ptr<ICoreWebView2Controller>::retain(controller);
  if (HRESULT hr = controller_->get_CoreWebView2(view_.put()); FAILED(hr)) return hr;
  // The window may have been resized many times while the controller was being made.
  controller_->put_Bounds(view_bounds());

  // The engine's menus show only as the shell trims them; a web view that cannot say which it
  // shows shows none.
  const bool trims_menus = static_cast<bool>(view_.as<ICoreWebView2_11>());
  com_ptr<ICoreWebView2Settings> settings;
  if (SUCCEEDED(view_->get_Settings(settings.put()))) {
    settings->put_AreDefaultContextMenusEnabled(trims_menus ? TRUE : FALSE);
    settings->put_AreDevToolsEnabled(devtools_);
    // Turning the engine's own dialogs off is what makes it raise ScriptDialogOpening, which
    // `listen` answers.
    settings->put_AreDefaultScriptDialogsEnabled(FALSE);
    settings->put_IsStatusBarEnabled(FALSE);
  }
  EventRegistrationToken token{};
  controller_->add_AcceleratorKeyPressed(
      make_handler<ICoreWebView2AcceleratorKeyPressedEventHandler>(
          [](ICoreWebView2Controller*, ICoreWebView2AcceleratorKeyPressedEventArgs* args) {
            decide_accelerator_key(args, GetKeyState(VK_CONTROL) < 0);
            return S_OK;
          })
          .get(),
      &token);
  // The handlers and the start-up script are registered before Navigate, so that the first
  // document is already subject to them.
  listen(environment);
  view_->AddScriptToExecuteOnDocumentCreated(widen(host_.bridge_script(label_)).c_str(), nullptr);
  view_->Navigate(widen(start_address_).c_str());
  // WM_SETFOCUS may have come before there was a controller to pass it to.
  if (GetFocus() == hwnd_) controller_->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
  return S_OK;
}

HRESULT window::raw_call(ICoreWebView2Environment* environment,
                         ICoreWebView2WebResourceRequestedEventArgs* args,
                         ICoreWebView2WebResourceRequest* request) {
  com_ptr<ICoreWebView2Deferral> deferral;
  // The deferral keeps the request open after this handler returns, so the answer can come later.
  if (HRESULT hr = args->GetDeferral(deferral.put()); FAILED(hr)) return hr;
  // A call dropped unanswered is refused.
  invoke_responder responder = raw_call_responder(
      host_.post, [args = com_ptr<ICoreWebView2WebResourceRequestedEventArgs>::retain(args), deferral,
                   environment = com_ptr<ICoreWebView2Environment>::retain(environment)](
                      std::optional<std::string> text) {
        // Without a response the deferral is still completed, so the page's request does not hang.
        if (auto response = make_response(environment.get(), raw_call_answer(std::move(text))))
          args->put_Response(response.get());
        deferral->Complete();
      });
  auto message = read_raw_call(request, label_);
  if (!message) {
    // Only an oversized body is told its reason; after other failures the responder is simply
    // dropped.
    if (message.error() == raw_body_failure::too_large) responder.reject(std::string(raw_body_too_large));
    return S_OK;
  }
  host_.on_raw_call(label_, std::move(*message), std::move(responder));
  return S_OK;
}

void window::listen(ICoreWebView2Environment* given) {
  auto environment = com_ptr<ICoreWebView2Environment>::retain(given);
  auto weak = std::weak_ptr<window*>(alive_);
  EventRegistrationToken token{};

  const std::wstring filter = widen(app_scheme) + L"://*";
  // WebResourceRequested is raised only for addresses that match a filter added beforehand.
  view_->AddWebResourceRequestedFilter(filter.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
  view_->add_WebResourceRequested(
      make_handler<ICoreWebView2WebResourceRequestedEventHandler>(
          [weak, environment](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) {
            auto self = weak.lock();
            if (!self) return S_OK;
            com_ptr<ICoreWebView2WebResourceRequest> request;
            // Raw calls share the scheme with the application's own files, so they are picked out
            // before a file is served.
            if (SUCCEEDED(args->get_Request(request.put())) && request && is_raw_call(request.get()))
              return (*self)->raw_call(environment.get(), args, request.get());
            return serve_app_request(
                args, *(*self)->host_.context, origin_of((*self)->committed_uri_),
                [&](const http_response& answer) { return make_response(environment.get(), answer); });
          })
          .get(),
      &token);

  view_->add_WebMessageReceived(make_handler<ICoreWebView2WebMessageReceivedEventHandler>(
                                    [weak](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* args) {
                                      auto self = weak.lock();
                                      if (!self) return S_OK;
                                      window& w = **self;
                                      // A message is tried as a call first, then as a drop; one
                                      // that is neither is ignored, as is a drop when
                                      // `takes_drops_` is off.
                                      if (auto call = read_page_call(args))
                                        w.host_.on_call(w.label_, std::move(*call));
                                      else if (auto drop = read_file_drop(args); drop && w.takes_drops_)
                                        w.host_.on_drop(w.label_, drop->paths, drop->where);
                                      return S_OK;
                                    })
                                    .get(),
                                &token);

  // The window's own first load is the configuration's choice, not the page's.
  view_->add_NavigationStarting(make_handler<ICoreWebView2NavigationStartingEventHandler>(
                                    [weak](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
                                      auto self = weak.lock();
                                      if (!self) return S_OK;
                                      window& w = **self;
                                      decide_navigation(args, [&w](const std::string& uri) {
                                        // `committed_uri_` is empty only until the first document
                                        // loads, so the exception ends there; a later return to
                                        // the start address is put to `on_navigation` like the
                                        // rest.
                                        return (w.committed_uri_.empty() && uri == w.start_address_) ||
                                               w.host_.on_navigation(uri);
                                      });
                                      return S_OK;
                                    })
                                    .get(),
                                &token);

  view_->add_NewWindowRequested(make_handler<ICoreWebView2NewWindowRequestedEventHandler>(
                                    [weak](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) {
                                      auto self = weak.lock();
                                      if (!self) return S_OK;
                                      decide_new_window(args, (*self)->host_.on_navigation);
                                      return S_OK;
                                    })
                                    .get(),
                                &token);

  // At this point the navigation has gone through, unlike at NavigationStarting, where it may
  // still be cancelled. The address stored here decides the origin of application requests and is
  // passed on with downloads.
  view_->add_ContentLoading(
      make_handler<ICoreWebView2ContentLoadingEventHandler>([weak](ICoreWebView2* sender,
                                                                   ICoreWebView2ContentLoadingEventArgs*) {
        auto self = weak.lock();
        co_string source;
        if (self && SUCCEEDED(sender->get_Source(source.put()))) (*self)->committed_uri_ = source.utf8();
        return S_OK;
      }).get(),
      &token);

  view_->add_ScriptDialogOpening(
      make_handler<ICoreWebView2ScriptDialogOpeningEventHandler>(
          [weak](ICoreWebView2*, ICoreWebView2ScriptDialogOpeningEventArgs* given_args) {
            auto self = weak.lock();
            if (!self) return S_OK;
            // The dialog waits for a later turn of the loop, outside the web view's event.
            com_ptr<ICoreWebView2Deferral> deferral;
            given_args->GetDeferral(deferral.put());
            auto args = com_ptr<ICoreWebView2ScriptDialogOpeningEventArgs>::retain(given_args);
            (*self)->host_.post([weak, args, deferral] {
              // The window may have gone before the posted job runs. The deferral is completed
              // either way, as the page's script waits for it.
              if (auto alive = weak.lock())
                answer_script_dialog((*alive)->hwnd_, widen((*alive)->host_.context->config.product_name),
                                     args.get());
              if (deferral) deferral->Complete();
            });
            return S_OK;
          })
          .get(),
      &token);

  // This interface and the two below are missing from older web view runtimes, and their handlers
  // are then left out.
  if (auto view4 = view_.as<ICoreWebView2_4>())
    view4->add_DownloadStarting(make_handler<ICoreWebView2DownloadStartingEventHandler>(
                                    [weak](ICoreWebView2*, ICoreWebView2DownloadStartingEventArgs* args) {
                                      auto self = weak.lock();
                                      // With no window left to decide, the download is cancelled.
                                      if (!self) return args->put_Cancel(TRUE);
                                      const window_host& host = (*self)->host_;
                                      decide_download(args, (*self)->committed_uri_, host.downloads(),
                                                      host.on_download_saved);
                                      return S_OK;
                                    })
                                    .get(),
                                &token);

  // The same interface decides `trims_menus` in `attached`, so menus are enabled only where this
  // handler can be set.
  if (auto view11 = view_.as<ICoreWebView2_11>())
    view11->add_ContextMenuRequested(
        make_handler<ICoreWebView2ContextMenuRequestedEventHandler>(
            [](ICoreWebView2*, ICoreWebView2ContextMenuRequestedEventArgs* args) {
              return decide_context_menu(args);
            })
            .get(),
        &token);

  if (auto view14 = view_.as<ICoreWebView2_14>())
    view14->add_ServerCertificateErrorDetected(
        make_handler<ICoreWebView2ServerCertificateErrorDetectedEventHandler>(
            [weak](ICoreWebView2*, ICoreWebView2ServerCertificateErrorDetectedEventArgs* args) {
              auto self = weak.lock();
              if (!self) return S_OK;
              return decide_certificate(args, (*self)->host_.context->backend_certificate);
            })
            .get(),
        &token);
}

} // namespace zarim::shell::win
