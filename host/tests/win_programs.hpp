#pragma once

// Starting the helper programs that sit beside a Windows test program.
#include <windows.h>

#include <filesystem>
#include <string>

namespace zarim::tests {

inline std::filesystem::path own_folder() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::filesystem::path(path).parent_path();
}

// Starts `program` of this folder with `arguments` (quoted as the command line wants them) and
// answers its process handle, or null.
inline HANDLE start_program(const std::wstring& program, const std::wstring& arguments) {
  std::wstring line = L"\"" + (own_folder() / program).wstring() + L"\"" + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return nullptr;
  CloseHandle(process.hThread);
  return process.hProcess;
}

// Waits up to a minute for the process to end, closes its handle and answers its exit code;
// -1 when it did not end or was never started.
inline DWORD exit_code(HANDLE process) {
  DWORD code = static_cast<DWORD>(-1);
  if (!process) return code;
  if (WaitForSingleObject(process, 60'000) == WAIT_OBJECT_0) GetExitCodeProcess(process, &code);
  CloseHandle(process);
  return code;
}

// The text of a dialog's control; a message box's text is its static control 0xFFFF.
inline std::wstring text_of(HWND hwnd, int item) {
  wchar_t text[2048]{};
  GetDlgItemTextW(hwnd, item, text, 2048);
  return text;
}

// Waits up to a minute for a visible dialog that `ready` accepts of a process that `owned` accepts
// (given its process id); null when none showed.
template <typename Accept, typename Ready> HWND wait_for_dialog(Accept owned, Ready ready) {
  struct search {
    Accept& owned;
    Ready& ready;
    HWND found = nullptr;
  };
  for (int tries = 0; tries < 600; ++tries) {
    search s{owned, ready};
    EnumWindows(
        [](HWND hwnd, LPARAM data) -> BOOL {
          auto* s = reinterpret_cast<search*>(data);
          DWORD owner = 0;
          GetWindowThreadProcessId(hwnd, &owner);
          wchar_t name[16]{};
          GetClassNameW(hwnd, name, 16);
          if (std::wstring(name) != L"#32770" || !IsWindowVisible(hwnd) || !s->owned(owner) ||
              !s->ready(hwnd))
            return TRUE;
          s->found = hwnd;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&s));
    if (s.found) return s.found;
    Sleep(100);
  }
  return nullptr;
}

// A message box counts once it shows its text.
template <typename Accept> HWND wait_for_message_box(Accept owned) {
  return wait_for_dialog(owned, [](HWND box) { return !text_of(box, 0xFFFF).empty(); });
}

} // namespace zarim::tests
