// The window-bound plug-ins on Windows: the system's file and message dialogs, notification-area
// balloons, and the process's exit and restart.
#include "shell/plugins.hpp"

#include "shell/command_args.hpp"
#include "shell/plugins/dialog_requests.hpp"
#include "shell/win/app_internal.hpp"
#include "shell/win/com.hpp"
#include "shell/win/wide.hpp"
#include "shell/win/win32_error.hpp"

#include <shobjidl.h>

#include <vector>

namespace zarim::shell {
namespace {

using win::com_ptr;
using win::narrow;
using win::widen;

std::wstring path_of(IShellItem* item) {
  win::co_string path;
  if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, path.put()))) return {};
  return std::wstring(path.view());
}

void set_filters(IFileDialog* dialog, const std::vector<file_filter>& filters) {
  std::vector<std::wstring> names, patterns;
  for (const file_filter& f : filters) {
    std::wstring pattern;
    for (const std::string& extension : f.extensions)
      pattern += (pattern.empty() ? L"*." : L";*.") + widen(extension);
    names.push_back(widen(f.name));
    patterns.push_back(pattern);
  }
  std::vector<COMDLG_FILTERSPEC> specs;
  for (std::size_t i = 0; i < filters.size(); ++i)
    specs.push_back({names[i].c_str(), patterns[i].c_str()});
  if (!specs.empty()) dialog->SetFileTypes(static_cast<UINT>(specs.size()), specs.data());
}

void set_start(IFileDialog* dialog, const std::filesystem::path& given, bool save) {
  std::filesystem::path folder = given;
  if (save && !std::filesystem::is_directory(given)) {
    dialog->SetFileName(given.filename().c_str());
    folder = given.parent_path();
  }
  com_ptr<IShellItem> item;
  if (!folder.empty() && SUCCEEDED(SHCreateItemFromParsingName(folder.c_str(), nullptr, IID_IShellItem,
                                                               reinterpret_cast<void**>(item.put()))))
    dialog->SetFolder(item.get());
}

// The picked paths, which join the fs plug-in's scope; null when the user cancelled.
void choose(app_handle& app, command_call& call, const std::shared_ptr<fs_scope>& scope, bool save) {
  auto request = read_file_dialog(call.payload, save);
  if (!request) return call.responder.reject(request.error());
  com_ptr<IFileDialog> dialog;
  HRESULT hr =
      CoCreateInstance(save ? CLSID_FileSaveDialog : CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                       IID_IFileDialog, reinterpret_cast<void**>(dialog.put()));
  if (FAILED(hr)) return call.responder.reject(from_win32(static_cast<std::uint32_t>(hr)));
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  options |= FOS_FORCEFILESYSTEM | (save ? FOS_OVERWRITEPROMPT : FOS_FILEMUSTEXIST);
  if (request->directory) options |= FOS_PICKFOLDERS;
  if (request->multiple) options |= FOS_ALLOWMULTISELECT;
  dialog->SetOptions(options);
  dialog->SetTitle(widen(request->title).c_str());
  set_filters(dialog.get(), request->filters);
  if (!request->default_path.empty()) set_start(dialog.get(), widen(request->default_path), save);

  if (FAILED(dialog->Show(win::window_handle(app, call.window_label))))
    return call.responder.resolve(nullptr);
  std::vector<std::wstring> picked;
  if (auto open = dialog.as<IFileOpenDialog>(); open && !save) {
    com_ptr<IShellItemArray> items;
    DWORD count = 0;
    if (SUCCEEDED(open->GetResults(items.put())) && SUCCEEDED(items->GetCount(&count))) {
      for (DWORD i = 0; i < count; ++i) {
        com_ptr<IShellItem> item;
        if (SUCCEEDED(items->GetItemAt(i, item.put()))) picked.push_back(path_of(item.get()));
      }
    }
  } else {
    com_ptr<IShellItem> item;
    if (SUCCEEDED(dialog->GetResult(item.put()))) picked.push_back(path_of(item.get()));
  }
  nlohmann::json paths = nlohmann::json::array();
  for (const std::wstring& p : picked) {
    if (p.empty()) continue;
    if (request->directory)
      scope->allow_directory(p, request->recursive);
    else
      scope->allow_file(p);
    paths.push_back(narrow(p));
  }
  if (request->multiple) return call.responder.resolve(std::move(paths));
  call.responder.resolve(paths.empty() ? nlohmann::json() : paths[0]);
}

} // namespace

plugin dialog_plugin(const std::shared_ptr<fs_scope>& scope) {
  plugin p{.name = "dialog", .commands = {}, .configure = {}};
  p.commands["save"] = [scope](app_handle& app, command_call& call) { choose(app, call, scope, true); };
  p.commands["open"] = [scope](app_handle& app, command_call& call) { choose(app, call, scope, false); };
  p.commands["message"] = [](app_handle& app, command_call& call) {
    auto request = read_message_dialog(call.payload);
    if (!request) return call.responder.reject(request.error());
    using level = message_dialog_request::kind;
    UINT icon = request->level == level::error     ? MB_ICONERROR
                : request->level == level::warning ? MB_ICONWARNING
                                                   : MB_ICONINFORMATION;
    int answer = MessageBoxW(win::window_handle(app, call.window_label), widen(request->message).c_str(),
                             widen(request->title).c_str(), MB_OK | icon);
    call.responder.resolve(answer == IDOK);
  };
  return p;
}

plugin notification_plugin() {
  plugin p{.name = "notification", .commands = {}, .configure = {}};
  p.commands["is_permission_granted"] = [](app_handle&, command_call& call) { call.responder.resolve(true); };
  p.commands["request_permission"] = [](app_handle&, command_call& call) {
    call.responder.resolve("granted");
  };
  p.commands["notify"] = [](app_handle& app, command_call& call) {
    auto request = read_notification(call.payload);
    if (!request) return call.responder.reject(request.error());
    if (!win::show_balloon(app, widen(request->title), widen(request->body)))
      return call.responder.reject("the notification could not be shown");
    call.responder.resolve(nullptr);
  };
  return p;
}

plugin process_plugin() {
  plugin p{.name = "process", .commands = {}, .configure = {}};
  p.commands["exit"] = [](app_handle&, command_call& call) {
    auto code = read_exit_code(call.payload);
    if (!code) return call.responder.reject(code.error());
    call.responder.resolve(nullptr);
    win::end_loop(*code);
  };
  p.commands["restart"] = [](app_handle& app, command_call& call) {
    std::wstring self(MAX_PATH, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    std::wstring line = L"\"" + self + L"\"";
    win::release_instance(app);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(self.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
      return call.responder.reject(from_win32(GetLastError()));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    call.responder.resolve(nullptr);
    win::end_loop(0);
  };
  return p;
}

} // namespace zarim::shell
