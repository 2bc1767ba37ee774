// What the dialog, notification and process plug-ins show on Windows: the system's file and
// message dialogs, notification-area balloons, and a new start of the program.
#include "shell/plugins/desktop.hpp"

#include "shell/win/app_internal.hpp"
#include "shell/win/com.hpp"
#include "shell/win/file_dialog.hpp"
#include "shell/win/own_program.hpp"
#include "shell/win/wide.hpp"
#include "shell/win/win32_error.hpp"

#include <shobjidl.h>

#include <vector>

namespace zarim::shell::platform {
using win::com_ptr;
using win::widen;

// The dialogs run their modal loops on a later turn of the window loop, outside the web view's
// event that carried the page's call.
void show_file_dialog(app_handle& app, const std::string& window_label, const file_dialog_request& request,
                      const std::function<void(picked_paths)>& done) {
  // The label, request and callback are copied into the job, because the caller's references may
  // be gone when it runs. `app` is held by reference and must outlive the job.
  win::post_job(app, [&app, window_label, request, done] {
    com_ptr<IFileDialog> dialog;
    HRESULT hr =
        CoCreateInstance(request.save ? CLSID_FileSaveDialog : CLSID_FileOpenDialog, nullptr,
                         CLSCTX_INPROC_SERVER, IID_IFileDialog, reinterpret_cast<void**>(dialog.put()));
    if (FAILED(hr)) return done(std::unexpected(from_win32(static_cast<std::uint32_t>(hr))));
    win::set_up_file_dialog(dialog.get(), request);
    // Cancelling is no error: the caller gets an empty result. Any other failure of Show ends the
    // same way.
    if (FAILED(dialog->Show(win::window_handle(app, window_label)))) return done(picked_paths{});
    done(win::picked_in(dialog.get(), request.save));
  });
}

// Posted as a job like the file dialog, with the same copies, so `done` is called once the box has
// closed and not before this function returns.
void show_message_dialog(app_handle& app, const std::string& window_label,
                         const message_dialog_request& request, const std::function<void(bool ok)>& done) {
  win::post_job(app, [&app, window_label, request, done] {
    using level = message_dialog_request::kind;
    // A level that is neither error nor warning gets the information icon.
    UINT icon = request.level == level::error     ? MB_ICONERROR
                : request.level == level::warning ? MB_ICONWARNING
                                                  : MB_ICONINFORMATION;
    int answer = MessageBoxW(win::window_handle(app, window_label), widen(request.message).c_str(),
                             widen(request.title).c_str(), MB_OK | icon);
    // A box with only an OK button also answers IDOK when it is closed with Escape, so false means
    // that the box could not be shown.
    done(answer == IDOK);
  });
}

bool notifications_available() { return true; }

std::expected<void, error> show_notification(app_handle& app, const notification_request& request) {
  if (!win::show_balloon(app, widen(request.title), widen(request.body)))
    return std::unexpected(error{"the notification could not be shown"});
  return {};
}

// Starts a second process of this program, without the arguments of this one. It does not end the
// running process; that is left to the caller.
std::expected<void, error> start_again(app_handle& app) {
  auto program = win::own_program_path();
  if (!program) return std::unexpected(program.error());
  const std::wstring self = program->wstring();
  // CreateProcessW may write to its command line, so this must be a modifiable string. The quotes
  // keep a path with spaces as one argument.
  std::wstring line = L"\"" + self + L"\"";
  // Released before the new process starts, so that it cannot find the instance still held. If the
  // start then fails, it is not taken back here.
  win::release_instance(app);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(self.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return std::unexpected(from_win32(GetLastError()));
  // The handles only refer to the new process; closing them does not end it.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return {};
}

void end_loop(int code) { win::end_loop(code); }

} // namespace zarim::shell::platform
