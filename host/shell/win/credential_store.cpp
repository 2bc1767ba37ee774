/*
 * Keeps text entries in the Windows credential store as generic credentials, under a target name
 * derived from the key. Text comes in as UTF-8, is held as a UTF-16 blob and is converted back on
 * reading. Failed calls go through the Win32 error mapping, except that a missing entry is an
 * ordinary result for reads and deletes.
 */
#include "shell/credential_store.hpp"
#include "shell/utf.hpp"
#include "shell/win/credential_error.hpp"
#include "shell/win/wide_text.hpp"

#include <windows.h>

#include <wincred.h>

namespace zarim::shell {
namespace {

constexpr wchar_t comment[] = L"Zarim desktop host secure text store";

class windows_credential_store final : public credential_store {
protected:
  std::expected<std::optional<std::string>, error> read_entry(std::string_view key) override {
    const std::wstring target = wide(credential_target_name(key));
    PCREDENTIALW credential = nullptr;
    if (!CredReadW(target.c_str(), CRED_TYPE_GENERIC, 0, &credential)) {
      // Taken at once, because later calls may overwrite the thread's last error.
      const DWORD code = GetLastError();
      if (code == ERROR_NOT_FOUND) return std::nullopt;
      return std::unexpected(credential_error_from_win32(code));
    }
    auto text = utf16le_to_utf8({credential->CredentialBlob, credential->CredentialBlobSize});
    // The blob lies in the buffer CredReadW allocated, so it is wiped before CredFree gives that
    // memory back. A failed conversion is reported only after both steps, so that path frees the
    // buffer too.
    wipe(credential->CredentialBlob, credential->CredentialBlobSize);
    CredFree(credential);
    if (!text) return std::unexpected(credential_not_utf8());
    return std::move(*text);
  }

  std::expected<void, error> write_entry(std::string_view key, std::string_view value) override {
    auto units = to_utf16(value);
    if (!units) return std::unexpected(credential_not_utf8());
    // CREDENTIALW takes non-const pointers, so these are writable locals that must live until
    // CredWriteW returns.
    std::wstring target = wide(credential_target_name(key));
    std::wstring user = wide(key);
    std::wstring alias;
    std::wstring note = comment;
    CREDENTIALW credential{};
    credential.Flags = 0;
    credential.Type = CRED_TYPE_GENERIC;
    credential.TargetName = target.data();
    credential.Comment = note.data();
    // The size counts bytes, not characters: "abc" is 3 units and gives 6.
    credential.CredentialBlobSize = static_cast<DWORD>(units->size() * sizeof(char16_t));
    credential.CredentialBlob = reinterpret_cast<LPBYTE>(units->data());
    credential.Persist = CRED_PERSIST_ENTERPRISE;
    credential.AttributeCount = 0;
    credential.Attributes = nullptr;
    credential.TargetAlias = alias.data();
    credential.UserName = user.data();
    if (!CredWriteW(&credential, 0)) return std::unexpected(credential_error_from_win32(GetLastError()));
    return {};
  }

  std::expected<void, error> delete_entry(std::string_view key) override {
    const std::wstring target = wide(credential_target_name(key));
    if (CredDeleteW(target.c_str(), CRED_TYPE_GENERIC, 0)) return {};
    const DWORD code = GetLastError();
    if (code == ERROR_NOT_FOUND) return {};
    return std::unexpected(credential_error_from_win32(code));
  }
};

} // namespace

std::shared_ptr<credential_store> make_platform_credential_store() {
  return std::make_shared<windows_credential_store>();
}

} // namespace zarim::shell
