/*
 * Ties the life of this process to its parent's by waiting on a handle to the parent.
 * end_with_parent finds the parent's id in a process snapshot, opens it, checks that it really is
 * the parent and still runs, and leaves a thread waiting on it. That thread ends the whole
 * process, even while the main thread sleeps in wait_until_ended.
 */
#include "parent_watch.hpp"

#include <windows.h>

#include <tlhelp32.h>

#include <optional>

namespace pelu_connector {
namespace {

std::optional<DWORD> parent_pid() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return std::nullopt;
  const DWORD self = GetCurrentProcessId();
  std::optional<DWORD> parent;
  PROCESSENTRY32W entry{};
  // Process32FirstW fails unless the size is filled in beforehand.
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == self) {
      parent = entry.th32ParentProcessID;
      break;
    }
  }
  CloseHandle(snapshot);
  return parent;
}

// Joins the two halves into one number so that times can be compared; 0 means the time could not
// be read.
ULONGLONG creation_time(HANDLE process) {
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  return (ULONGLONG(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

DWORD WINAPI exit_when_signalled(void* parent) {
  WaitForSingleObject(static_cast<HANDLE>(parent), INFINITE);
  ExitProcess(0);
}

} // namespace

bool end_with_parent() {
  auto pid = parent_pid();
  if (!pid) return false;
  // Waiting needs SYNCHRONIZE, and reading the creation time needs the query right.
  HANDLE parent = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, *pid);
  if (!parent) return false;
  // A process id reused after the parent ended belongs to a process younger than this one.
  const ULONGLONG born = creation_time(parent);
  if (born == 0 || born > creation_time(GetCurrentProcess()) ||
      WaitForSingleObject(parent, 0) == WAIT_OBJECT_0) {
    CloseHandle(parent);
    return false;
  }
  HANDLE watcher = CreateThread(nullptr, 0, exit_when_signalled, parent, 0, nullptr);
  if (!watcher) {
    CloseHandle(parent);
    return false;
  }
  // Closing this handle does not stop the thread. The parent's handle stays open because the
  // thread is waiting on it.
  CloseHandle(watcher);
  return true;
}

void wait_until_ended() {
  for (;;)
    Sleep(INFINITE);
}

} // namespace pelu_connector
