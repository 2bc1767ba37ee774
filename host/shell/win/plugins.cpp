// What the dialog, notification and process plug-ins show on Windows: the system's file and
// message dialogs, notification-area balloons, and a new start of the program.
#include "shell/plugins/desktop.hpp"

#include "shell/win/app_internal.hpp"
#include "shell/win/com.hpp"
#include "shell/win/own_program.hpp"
#include "shell/win/wide.hpp"
#include "shell/win/win32_error.hpp"

#include <shobjidl.h>

#include <vector>

namespace zarim::shell::platform {
namespace {

using win::com_ptr;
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

} // namespace

void show_file_dialog(app_handle& app, const std::string& window_label, const file_dialog_request& request,
                      const std::function<void(picked_paths)>& done) {
  const bool save = request.save;
  com_ptr<IFileDialog> dialog;
  HRESULT hr =
      CoCreateInstance(save ? CLSID_FileSaveDialog : CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                       IID_IFileDialog, reinterpret_cast<void**>(dialog.put()));
  if (FAILED(hr)) return done(std::unexpected(from_win32(static_cast<std::uint32_t>(hr))));
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  options |= FOS_FORCEFILESYSTEM | (save ? FOS_OVERWRITEPROMPT : FOS_FILEMUSTEXIST);
  if (request.directory) options |= FOS_PICKFOLDERS;
  if (request.multiple) options |= FOS_ALLOWMULTISELECT;
  dialog->SetOptions(options);
  dialog->SetTitle(widen(request.title).c_str());
  set_filters(dialog.get(), request.filters);
  if (!request.default_path.empty()) set_start(dialog.get(), widen(request.default_path), save);

  std::vector<std::filesystem::path> picked;
  if (FAILED(dialog->Show(win::window_handle(app, window_label)))) return done(std::move(picked));
  auto take = [&picked](IShellItem* item) {
    if (std::wstring path = path_of(item); !path.empty()) picked.emplace_back(std::move(path));
  };
  if (auto open = dialog.as<IFileOpenDialog>(); open && !save) {
    com_ptr<IShellItemArray> items;
    DWORD count = 0;
    if (SUCCEEDED(open->GetResults(items.put())) && SUCCEEDED(items->GetCount(&count))) {
      for (DWORD i = 0; i < count; ++i) {
        com_ptr<IShellItem> item;
        if (SUCCEEDED(items->GetItemAt(i, item.put()))) take(item.get());
      }
    }
  } else {
    com_ptr<IShellItem> item;
    if (SUCCEEDED(dialog->GetResult(item.put()))) take(item.get());
  }
  done(std::move(picked));
}

void show_message_dialog(app_handle& app, const std::string& window_label,
                         const message_dialog_request& request, const std::function<void(bool ok)>& done) {
  using level = message_dialog_request::kind;
  UINT icon = request.level == level::error     ? MB_ICONERROR
              : request.level == level::warning ? MB_ICONWARNING
                                                : MB_ICONINFORMATION;
  int answer = MessageBoxW(win::window_handle(app, window_label), widen(request.message).c_str(),
                           widen(request.title).c_str(), MB_OK | icon);
  done(answer == IDOK);
}

bool notifications_available() { return true; }

std::expected<void, error> show_notification(app_handle& app, const notification_request& request) {
  if (!win::show_balloon(app, widen(request.title), widen(request.body)))
    return std::unexpected(error{"the notification could not be shown"});
  return {};
}

std::expected<void, error> start_again(app_handle& app) {
  auto program = win::own_program_path();
  if (!program) return std::unexpected(program.error());
  const std::wstring self = program->wstring();
  std::wstring line = L"\"" + self + L"\"";
  win::release_instance(app);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(self.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return std::unexpected(from_win32(GetLastError()));
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return {};
}

void end_loop(int code) { win::end_loop(code); }

} // namespace zarim::shell::platform
