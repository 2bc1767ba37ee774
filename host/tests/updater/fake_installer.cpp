// Stands in for an installer: appends the command line it was started with to the file named by
// ZARIM_FAKE_INSTALLER_LOG, then ends.
#include <windows.h>

#include <string>

int wmain() {
  wchar_t log[MAX_PATH];
  if (GetEnvironmentVariableW(L"ZARIM_FAKE_INSTALLER_LOG", log, MAX_PATH) == 0) return 2;
  std::wstring line = GetCommandLineW();
  HANDLE file = CreateFileW(log, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 3;
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size() * sizeof(wchar_t)), &written, nullptr);
  CloseHandle(file);
  return 0;
}
