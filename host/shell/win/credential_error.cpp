/*
 * Turns the Windows code of a failed credential call into the store's error: a missing logon
 * session is an access failure, a missing entry has its own error, and the rest are platform
 * failures.
 */
#include "shell/win/credential_error.hpp"

#include "shell/credential_store.hpp"

#include <windows.h>

#include <string>

namespace zarim::shell {

error credential_error_from_win32(std::uint32_t code) {
  error mapped = [&] {
    switch (code) {
    case ERROR_NO_SUCH_LOGON_SESSION:
      return credential_access_failure("Windows ERROR_NO_SUCH_LOGON_SESSION");
    case ERROR_BAD_USERNAME:
      return credential_platform_failure("Windows ERROR_BAD_USERNAME");
    case ERROR_INVALID_FLAGS:
      return credential_platform_failure("Windows ERROR_INVALID_FLAGS");
    case ERROR_INVALID_PARAMETER:
      return credential_platform_failure("Windows ERROR_INVALID_PARAMETER");
    case ERROR_NOT_FOUND:
      return credential_no_entry();
    default:
      return credential_platform_failure("Windows error code " + std::to_string(code));
    }
  }();
  // Set after the switch so that every branch carries the raw number.
  mapped.platform_code = static_cast<long>(code);
  return mapped;
}

} // namespace zarim::shell
