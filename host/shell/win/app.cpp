// The Windows backend: Win32 windows with web views. A second start hands its arguments to the
// running instance and ends; a computer without the web view runtime is told how to get it.
#include "shell/app.hpp"

#include "shell/application_base.hpp"
#include "shell/bridge_script.hpp"
#include "shell/download_names.hpp"
#include "shell/plugins.hpp"
#include "shell/protocol.hpp"
#include "shell/text.hpp"
#include "shell/win/app_internal.hpp"
#include "shell/win/environment_options.hpp"
#include "shell/win/own_program.hpp"
#include "shell/win/single_instance.hpp"
#include "shell/win/webview_loader.hpp"
#include "shell/win/wide.hpp"
#include "shell/win/win32_error.hpp"
#include "shell/win/window.hpp"

#include <windows.h>

#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <optional>
#include <vector>

namespace zarim::shell {
namespace {

// Private messages of the jobs window, from the range Windows leaves to applications; run_job
// tells them apart.
constexpr UINT job_message = WM_APP + 1;
constexpr UINT balloon_message = WM_APP + 2;
constexpr UINT balloon_icon = 1;
constexpr wchar_t jobs_class[] = L"Zarim.Jobs";

std::filesystem::path local_app_data() {
  wchar_t* path = nullptr;
  std::filesystem::path folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &path))) folder = path;
  // The buffer has to be freed whether or not the call succeeded, and freeing null does nothing.
  // After a failure the returned path is empty.
  CoTaskMemFree(path);
  return folder;
}

// Runs the jobs posted to the loop, one per message, in the order of the posts, and takes the
// notification icon away once its balloon has gone.
LRESULT CALLBACK run_job(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == job_message) {
    // Takes over the function that application::post allocated, so it is freed once it has run.
    std::unique_ptr<std::function<void()>> job(reinterpret_cast<std::function<void()>*>(lparam));
    (*job)();
    return 0;
  }
  if (message == balloon_message) {
    // The event is in the low word of lparam because show_balloon sets NOTIFYICON_VERSION_4.
    UINT event = LOWORD(lparam);
    if (event == NIN_BALLOONHIDE || event == NIN_BALLOONTIMEOUT || event == NIN_BALLOONUSERCLICK) {
      // An icon is identified by its window and id together, so these two must match what
      // show_balloon added.
      NOTIFYICONDATAW icon{};
      icon.cbSize = sizeof icon;
      icon.hWnd = hwnd;
      icon.uID = balloon_icon;
      Shell_NotifyIconW(NIM_DELETE, &icon);
    }
    return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

// Files the user drops on a page reach the host only as the page's file objects: the bridge hands
// those of every drop over, with the point of the drop in the page's pixels, before the page's own
// handlers see it.
std::string forward_drops() {
  return concat("window.addEventListener(\"drop\", (event) => {\n"
                "  const files = event.dataTransfer && event.dataTransfer.files;\n"
                "  const view = window.chrome && window.chrome.webview;\n"
                "  if (files && files.length > 0 && view && view.postMessageWithAdditionalObjects)\n"
                "    view.postMessageWithAdditionalObjects(\n"
                "      { drop: \"",
                win::file_drop_message, "\", x: event.clientX, y: event.clientY }, files);\n}, true);");
}

// Only the application's own documents, in a window's top frame, get the bridge.
std::string own_documents_only(const std::string& script) {
  // Script and drop listener stand inside the same condition, so a frame or a page of another
  // origin gets neither the invocation key within the script nor the forwarding of drops.
  return concat("if (window === window.top && location.origin === \"", app_origin, "\") {\n", script, "\n",
                forward_drops(), "\n}\n");
}

} // namespace

// Joins the shared application logic to Win32. Windows reach it through the callbacks in host_,
// and it reaches them through find by label, which can give null once a window has gone. Work for
// the message loop goes through post to the hidden jobs window. A page's call runs from
// host_.on_call through call to on_page_call, and its answer returns through the responder, post
// and the window's post_message.
class application : public application_base {
public:
  application(app_setup setup, AppContext context)
      : application_base(std::move(setup), std::move(context), platform::downloads_folder) {
    // Every window's system title bar follows the pages' theme; the window's page places its
    // maximise button.
    listen_in_shell(std::string(theme_event), [this](const std::string&, const nlohmann::json& payload) {
      // Other payloads are ignored. The theme goes to every window, whichever page sent it, while
      // the button area below concerns only the window that sent it.
      if (payload != "dark" && payload != "light") return;
      const WindowTheme theme = payload == "dark" ? WindowTheme::dark : WindowTheme::light;
      for (const std::string& label : webview_windows_snapshot())
        if (win::window* w = window_of(label)) w->set_theme(theme);
    });
    listen_in_shell(std::string(maximize_button_event),
                    [this](const std::string& label, const nlohmann::json& payload) {
                      if (win::window* w = window_of(label))
                        w->place_maximize_button(win::page_area_from_json(payload));
                    });
  }
  // The windows go first: they refer to the window host and the environment.
  ~application() override {
    // The members go after this body in reverse order of declaration, so environment_ is released
    // before loader_.
    release_windows();
    if (jobs_) DestroyWindow(jobs_);
  }
  application(const application&) = delete;
  application& operator=(const application&) = delete;

  // Lets go of the single-instance claim, so that a new start runs on its own.
  void let_go_of_instance() { instance_.reset(); }
  HWND jobs_window() const { return jobs_; }
  HICON icon() const { return host_.icon; }
  void post_later(std::function<void()> job) { post(std::move(job)); }

private:
  // A later start hands its arguments over through the session's named mutex and message window.
  // Without them (the mutex cannot be made) there is no rule to keep, and this one runs.
  bool claim_instance() override {
    auto claimed = win::single_instance::claim(
        L"Zarim.Desktop", win::command_line_arguments(),
        [this](const std::vector<std::string>& arguments) { on_second_instance(arguments); });
    // Three outcomes: no claim could be made, so this start runs without one; a null claim means
    // that a running instance has taken the arguments, so this start must not go on; otherwise the
    // claim is kept in instance_.
    if (!claimed) return true;
    if (!*claimed) return false;
    instance_ = std::move(*claimed);
    return true;
  }
  std::expected<void, error> start_platform() override;
  std::unique_ptr<native_window> make_window(const WindowConfig& config) override {
    auto w = std::make_unique<win::window>(host_, config);
    // A window object without a system window is of no use, so the caller gets null instead.
    if (!w->handle()) return nullptr;
    return w;
  }
  void post(std::function<void()> job) override {
    // The message can carry only a pointer, so the job moves to the heap. Once posted it belongs
    // to run_job; if posting fails it is freed here and never runs.
    auto* heap = new std::function<void()>(std::move(job));
    if (!PostMessageW(jobs_, job_message, 0, reinterpret_cast<LPARAM>(heap))) delete heap;
  }
  // The code travels in the quit message and becomes the exit status in app_run.
  void end_loop(int code) override { PostQuitMessage(code); }
  // Every window is one of make_window's.
  win::window* window_of(std::string_view label) const { return static_cast<win::window*>(find(label)); }

  void with_environment(std::function<void(ICoreWebView2Environment*)> ready);
  void environment_created(HRESULT result, ICoreWebView2Environment* environment);
  void call(const std::string& label, win::page_call call);

  // The message-only window that run_job serves; null until start_platform has made it.
  HWND jobs_ = nullptr;
  // Empty until start_platform has loaded the library and found a runtime.
  std::optional<win::webview_loader> loader_;
  win::com_ptr<ICoreWebView2Environment> environment_;
  // Requests for the environment made before it existed; environment_created runs them in order
  // and empties the list.
  std::vector<std::function<void(ICoreWebView2Environment*)>> waiting_;
  win::window_host host_;
  // Held while the application lives.
  std::unique_ptr<win::single_instance> instance_;
};

// Brings up what the windows depend on, in order of need: the web view library and its runtime,
// the COM apartment, the jobs window, the window class, host_, and last the environment. Success
// means only that creating the environment has begun; its result comes later to
// environment_created.
std::expected<void, error> application::start_platform() {
  const AppContext& context = this->context();
  auto program = win::own_program_path();
  if (!program) return std::unexpected(program.error());
  // The library is named by its full path beside the program, so the folder from which the program
  // was started plays no part.
  auto loader = win::webview_loader::load(program->parent_path() / L"WebView2Loader.dll");
  if (!loader) return std::unexpected(loader.error());
  if (auto version = loader->runtime_version(); !version) return std::unexpected(version.error());
  loader_.emplace(std::move(*loader));

  // The web view needs a single-threaded apartment with a message loop on its thread. A thread
  // that has already joined such an apartment gets S_FALSE, which is no failure.
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
    return std::unexpected(error{"the main thread cannot join a single-threaded apartment"});
  HINSTANCE module = GetModuleHandleW(nullptr);
  WNDCLASSEXW jobs{};
  jobs.cbSize = sizeof jobs;
  jobs.lpfnWndProc = run_job;
  jobs.hInstance = module;
  jobs.lpszClassName = jobs_class;
  if (!RegisterClassExW(&jobs)) return std::unexpected(from_win32(GetLastError()));
  // HWND_MESSAGE makes a window that only receives messages and is never shown. It must exist
  // before any callback in host_ posts a job.
  jobs_ = CreateWindowExW(0, jobs_class, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module, nullptr);
  if (!jobs_) return std::unexpected(from_win32(GetLastError()));
  HICON icon = LoadIconW(module, MAKEINTRESOURCEW(1));
  if (auto registered = win::register_window_class(module, icon); !registered) return registered;

  context.assets.prepare();
  // The callbacks hold this, and host_ points to the context, so the application must stay at its
  // address; its copy operations are deleted.
  host_ = win::window_host{
      .instance = module,
      .context = &context,
      .icon = icon,
      .bridge_script =
          [this](const std::string& label) {
            // The key and the script are made for the one label, so each window gets a bridge of
            // its own.
            return own_documents_only(bridge_script(invocation_key(label), label));
          },
      .with_environment = [this](auto ready) { with_environment(std::move(ready)); },
      .post = [this](std::function<void()> job) { post(std::move(job)); },
      .on_call = [this](const std::string& label, win::page_call c) { call(label, std::move(c)); },
      .on_raw_call =
          [this](const std::string& label, ipc_message message, invoke_responder responder) {
            on_page_call(label, std::move(message), std::move(responder));
          },
      .on_event = [this](const std::string& label, window_event_kind kind) { on_window_event(label, kind); },
      .on_resize = [this](const std::string& label, int width,
                          int height) { on_resized(label, width, height); },
      .on_navigation = [this](const std::string& uri) { return on_navigation(uri); },
      .downloads = platform::downloads_folder,
      .on_download_saved =
          [this](const std::filesystem::path& file) {
            win::show_balloon(*this, win::widen(this->context().config.product_name),
                              win::widen(download_notice(file)));
          },
      .on_drop = [this](const std::string& label, const std::vector<std::filesystem::path>& paths,
                        drop_point where) { on_files_dropped(label, paths, where); },
      .on_maximize_hover =
          [this](const std::string& label, bool hovered) {
            emit_to_window(label, maximize_hover_event, {{"hovered", hovered}});
          },
  };

  // The web view's data goes into a folder named after the application's identifier, within the
  // user's local data.
  std::filesystem::path data = local_app_data() / win::widen(context.config.identifier);
  auto options = win::environment_options(win::widen(app_scheme));
  auto done = win::make_handler<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
      [this](HRESULT result, ICoreWebView2Environment* environment) {
        environment_created(result, environment);
        return S_OK;
      });
  // Only a failure to begin is reported here, as an ordinary start error. A later one reaches
  // environment_created, when there is no caller left to return it to.
  if (HRESULT hr = loader_->create_environment(data, options.get(), done.get()); FAILED(hr))
    return std::unexpected(error{concat("the web view environment cannot be created: ",
                                        from_win32(static_cast<std::uint32_t>(hr)).message)});
  return {};
}

// Runs ready at once when the environment exists and otherwise keeps it for later, so callers must
// be prepared for both.
void application::with_environment(std::function<void(ICoreWebView2Environment*)> ready) {
  if (environment_)
    ready(environment_.get());
  else
    waiting_.push_back(std::move(ready));
}

// Without an environment no window can show a page: the start failed after all.
void application::environment_created(HRESULT result, ICoreWebView2Environment* environment) {
  if (FAILED(result) || !environment) {
    std::string text = concat("failed to start application: the web view environment cannot be created: ",
                              from_win32(static_cast<std::uint32_t>(result)).message);
    std::fputs((text + "\n").c_str(), stderr);
    // The box blocks until the user closes it, so the program ends only after the message has been
    // seen.
    show_start_failure(context().config.product_name, text);
    std::exit(101);
  }
  // The argument is only lent for the length of the call, so a reference of our own is taken.
  environment_ = win::com_ptr<ICoreWebView2Environment>::retain(environment);
  // The environment is set and the list emptied before the first callback runs. A callback that
  // asks for the environment again is therefore served at once and does not change the list being
  // walked.
  for (auto& ready : std::exchange(waiting_, {}))
    ready(environment_.get());
}

// Passes a page's call on and sets up the way back. The responder copies the label and id, since
// it may answer after this method has returned.
void application::call(const std::string& label, win::page_call c) {
  invoke_responder responder{[this, label, id = c.id](bool ok, nlohmann::json value) {
    post([this, label, answer = win::page_answer(id, ok, std::move(value))] {
      // The window is looked up only when the job runs, as it may have been closed in the
      // meantime; the answer is then dropped.
      if (auto* w = static_cast<win::window*>(find(label))) w->post_message(answer);
    });
  }};
  on_page_call(label, std::move(c.message), std::move(responder));
}

HWND win::window_handle(app_handle& app, std::string_view label) {
  // The cast relies on every app_handle of this backend being an application.
  auto* w = static_cast<win::window*>(static_cast<application&>(app).find(label));
  return w ? w->handle() : nullptr;
}

bool win::show_balloon(app_handle& app, const std::wstring& title, const std::wstring& body) {
  auto& self = static_cast<application&>(app);
  NOTIFYICONDATAW icon{};
  icon.cbSize = sizeof icon;
  icon.hWnd = self.jobs_window();
  icon.uID = balloon_icon;
  // Removes the icon of an earlier balloon, if there is one, because NIM_ADD fails for an id
  // already in use.
  Shell_NotifyIconW(NIM_DELETE, &icon);
  icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO;
  icon.uCallbackMessage = balloon_message;
  icon.hIcon = self.icon();
  // wcsncpy writes no terminator when it cuts a text. Copying one unit less than the field holds
  // keeps the last zero of the cleared structure: a title field of 64 units takes at most 63.
  wcsncpy(icon.szTip, win::widen(self.context().config.product_name).c_str(), std::size(icon.szTip) - 1);
  wcsncpy(icon.szInfoTitle, title.c_str(), std::size(icon.szInfoTitle) - 1);
  wcsncpy(icon.szInfo, body.c_str(), std::size(icon.szInfo) - 1);
  icon.dwInfoFlags = NIIF_INFO;
  if (!Shell_NotifyIconW(NIM_ADD, &icon)) return false;
  // The version applies to an icon that is already there, so it is set after each NIM_ADD. run_job
  // depends on it to read the events.
  icon.uVersion = NOTIFYICON_VERSION_4;
  Shell_NotifyIconW(NIM_SETVERSION, &icon);
  return true;
}

void win::post_job(app_handle& app, std::function<void()> job) {
  static_cast<application&>(app).post_later(std::move(job));
}

void win::release_instance(app_handle& app) { static_cast<application&>(app).let_go_of_instance(); }

// The class is complete only in this source file, so the delete has to stand here.
void application_deleter::operator()(application* app) const { delete app; }

// A program without a console: what ends its start is said in a box.
void show_start_failure(std::string_view title, std::string_view reason) {
  MessageBoxW(nullptr, win::widen(reason).c_str(), win::widen(title).c_str(), MB_OK | MB_ICONERROR);
}

std::expected<application_ptr, error> app_build(app_setup setup, AppContext context) {
  application_ptr app{new application(std::move(setup), std::move(context))};
  // On failure the application_ptr destroys the half-started application on return, so its
  // destructor must cope with a jobs window that was never made.
  if (auto started = app->start(); !started) return std::unexpected(started.error());
  return app;
}

// A handed-over start opened nothing and ends here with 0.
void app_run(application_ptr app) {
  if (app->handed_over()) std::exit(0);
  MSG message{};
  // GetMessageW gives 0 for the quit message and -1 for an error; the comparison with 0 ends the
  // loop for both.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // std::exit does not unwind the stack, so the destructor of app does not run here. wParam holds
  // the code given to end_loop.
  std::exit(static_cast<int>(message.wParam));
}

} // namespace zarim::shell
