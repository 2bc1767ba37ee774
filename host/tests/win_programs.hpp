#pragma once

// Starting the helper programs that sit beside a Windows test program.
#include <windows.h>

#include <tlhelp32.h>

#include <filesystem>
#include <stop_token>
#include <string>
#include <thread>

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

// The message box shown by a process that `owned` accepts (given its process id), or null.
template <typename Accept> HWND message_box_of(Accept owned) {
  struct search {
    Accept& owned;
    HWND found = nullptr;
  } s{owned};
  EnumWindows(
      [](HWND hwnd, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        wchar_t name[16]{};
        GetClassNameW(hwnd, name, 16);
        if (std::wstring(name) != L"#32770" || !s->owned(owner)) return TRUE;
        s->found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

// The text of a dialog's control; a message box's text is its static control 0xFFFF.
inline std::wstring text_of(HWND hwnd, int item) {
  wchar_t text[2048]{};
  GetDlgItemTextW(hwnd, item, text, 2048);
  return text;
}

// Waits up to a minute for a message box of a process that `owned` accepts to show its text.
template <typename Accept> HWND wait_for_message_box(Accept owned) {
  for (int tries = 0; tries < 600; ++tries) {
    HWND box = message_box_of(owned);
    if (box && IsWindowVisible(box) && !text_of(box, 0xFFFF).empty()) return box;
    Sleep(100);
  }
  return nullptr;
}

// The process id of `pid`'s parent, or 0 when it is not found.
inline DWORD parent_of(DWORD pid) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  DWORD parent = 0;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == pid) {
      parent = entry.th32ParentProcessID;
      break;
    }
  }
  CloseHandle(snapshot);
  return parent;
}

// While it lives, answers OK to every message box that a child of this process shows, as a person
// would: a death test's child that fails its start says so in a box and would wait for ever.
class ChildBoxAnswerer {
public:
  ChildBoxAnswerer()
      : worker_([](const std::stop_token& stop) {
          const DWORD self = GetCurrentProcessId();
          while (!stop.stop_requested()) {
            if (HWND box = message_box_of([self](DWORD owner) { return parent_of(owner) == self; }))
              PostMessageW(box, WM_COMMAND, IDOK, 0);
            Sleep(50);
          }
        }) {}

private:
  std::jthread worker_;
};

} // namespace zarim::tests
