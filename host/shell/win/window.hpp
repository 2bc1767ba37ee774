#pragma once

#include "shell/context.hpp"
#include "shell/error.hpp"
#include "shell/native_window.hpp"
#include "shell/win/com.hpp"
#include "shell/win/maximize_button.hpp"
#include "shell/win/view_events.hpp"
#include "shell/window_config.hpp"
#include "shell/window_event.hpp"

#include <nlohmann/json_fwd.hpp>

#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zarim::shell::win {

// What a window needs from the application that owns it.
struct window_host {
  HINSTANCE instance = nullptr;
  const AppContext* context = nullptr;
  HICON icon = nullptr;
  /// The start-up script of this window's documents.
  std::function<std::string(const std::string& label)> bridge_script;
  /// Calls its argument with the web view environment as soon as there is one.
  std::function<void(std::function<void(ICoreWebView2Environment*)>)> with_environment;
  /// Runs a job on a later turn of the loop.
  std::function<void(std::function<void()>)> post;
  std::function<void(const std::string& label, page_call call)> on_call;
  /// A raw call, answered through `responder` from any thread.
  std::function<void(const std::string& label, ipc_message message, invoke_responder responder)> on_raw_call;
  std::function<void(const std::string& label, window_event_kind kind)> on_event;
  std::function<void(const std::string& label, int width, int height)> on_resize;
  /// A frame is about to load `uri`, whatever started it: true lets it.
  navigation_rule on_navigation;
  /// The user's Downloads folder, where the pages' downloads go; empty when there is none.
  std::function<std::filesystem::path()> downloads;
  /// A download is complete in `file`.
  download_saved on_download_saved;
  /// Files or folders the user dropped on the window, and where.
  std::function<void(const std::string& label, const std::vector<std::filesystem::path>& paths,
                     drop_point where)>
      on_drop;
  /// The pointer came over (true) or left (false) the maximise button of window `label`'s page.
  std::function<void(const std::string& label, bool hovered)> on_maximize_hover;
};

// A rectangle of a page, in its pixels from the top-left corner of its view.
struct page_area {
  double x = 0, y = 0, width = 0, height = 0;
};

// The area a page reports as {x, y, width, height}, of finite numbers and a size that is not
// empty; none for anything else, null among them.
std::optional<page_area> page_area_from_json(const nlohmann::json& reported);

// Registers the classes of the application's windows and their maximise buttons; once per process.
std::expected<void, error> register_window_class(HINSTANCE instance, HICON icon);

// One top-level window with its web view, which arrives once the environment exists. Owned by
// the application; the window is destroyed by its close button or `close()`, after which
// `on_event(destroyed)` runs. A window without the system's frame answers its own resize
// borders and keeps its view clear of them.
class window final : public native_window {
public:
  window(const window_host& host, const WindowConfig& config);
  window(const window&) = delete;
  window& operator=(const window&) = delete;
  ~window() override;

  HWND handle() const { return hwnd_; }
  // Sends `json` to the page as a message.
  void post_message(const std::string& json);

  const std::string& committed_uri() const override { return committed_uri_; }
  bool maximized() const override { return IsZoomed(hwnd_); }
  bool resizable() const override { return resizable_; }
  void minimize() override { ShowWindow(hwnd_, SW_MINIMIZE); }
  void toggle_maximize() override { ShowWindow(hwnd_, maximized() ? SW_RESTORE : SW_MAXIMIZE); }
  void close() override { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }
  void focus() override;
  bool start_dragging() override;
  void set_title(const std::string& title) override;
  void evaluate(const std::string& script) override;
  // Draws the system's title bar in `theme`.
  void set_theme(WindowTheme theme);
  // The page draws its maximise button over `area` of the view, or none: a window without the
  // system's frame then answers for it as its maximise button (see `maximize_button`).
  void place_maximize_button(std::optional<page_area> area);

private:
  static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
  void attach(ICoreWebView2Environment* environment);
  HRESULT attached(ICoreWebView2Environment* environment, ICoreWebView2Controller* controller);
  void listen(ICoreWebView2Environment* environment);
  HRESULT raw_call(ICoreWebView2Environment* environment, ICoreWebView2WebResourceRequestedEventArgs* args,
                   ICoreWebView2WebResourceRequest* request);
  RECT view_bounds() const;
  void notify_size();
  void min_max_info(MINMAXINFO& info) const;
  void lay_maximize_button();

  const window_host& host_;
  std::string label_;
  bool frameless_;
  bool resizable_;
  bool devtools_;
  // Whether files dropped on the window join the file scope.
  bool takes_drops_;
  std::optional<double> min_width_, min_height_, max_width_, max_height_;
  std::string start_address_;
  HWND hwnd_ = nullptr;
  // The web view's handlers reach the window through this; it is empty once the window is gone.
  std::shared_ptr<window*> alive_ = std::make_shared<window*>(this);
  com_ptr<ICoreWebView2Controller> controller_;
  com_ptr<ICoreWebView2> view_;
  std::string committed_uri_;
  std::optional<page_area> maximize_area_;
  std::unique_ptr<maximize_button> maximize_button_;
  int width_ = 0, height_ = 0;
  bool was_maximized_ = false;
  bool destroyed_ = false;
};

} // namespace zarim::shell::win
