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

} // namespace zarim::tests
