/*
 * Implements the test helpers with the Windows API: CredWriteW stores raw credentials, and waiting
 * on a process handle replaces polling. Adopting orphans and waiting for the connector need no
 * work here, so those two are empty.
 */
#include "platform_support.hpp"

#include "shell/credential_store.hpp"
#include "shell/win/wide_text.hpp"
#include "shell/win/win32_error.hpp"

#include <windows.h>

#include <wincred.h>

#include <stdexcept>

namespace zarim::testing {

void write_raw_entry(std::string_view key, std::span<const unsigned char> stored) {
  // The credential structure holds only pointers, so both wide strings must live until CredWriteW
  // returns.
  std::wstring target = shell::wide(shell::credential_target_name(key));
  std::wstring user = shell::wide(key);
  CREDENTIALW credential{};
  credential.Type = CRED_TYPE_GENERIC;
  credential.TargetName = target.data();
  credential.CredentialBlobSize = static_cast<DWORD>(stored.size());
  credential.CredentialBlob = const_cast<LPBYTE>(stored.data());
  credential.Persist = CRED_PERSIST_ENTERPRISE;
  credential.UserName = user.data();
  if (!CredWriteW(&credential, 0)) throw std::runtime_error(shell::from_win32(GetLastError()).message);
}

std::size_t longest_storable_key() {
  const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  return wine ? 232 : shell::credential_key_limit;
}

std::span<const unsigned char> undecodable_secret() {
  // UTF-16 text has an even number of bytes: 'h' and 0 form one unit, and 'i' is half of the next.
  static const unsigned char odd[] = {'h', 0, 'i'};
  return odd;
}

void set_variable(const std::string& name, const std::string& value) {
  SetEnvironmentVariableW(shell::wide(name).c_str(), shell::wide(value).c_str());
}

void adopt_orphans() {}

bool process_ends_within(std::uint32_t pid, std::chrono::milliseconds timeout) {
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
  // A process that is already gone can no longer be opened, so a failed open counts as ended.
  if (!process) return true;
  const bool ended = WaitForSingleObject(process, static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended;
}

void wait_until_connector_waits(std::uint32_t) {}

std::string missing_program_text() { return shell::from_win32(ERROR_FILE_NOT_FOUND).message; }

} // namespace zarim::testing
