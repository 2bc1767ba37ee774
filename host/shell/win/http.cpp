// The updater's HTTP client on Windows: WinHTTP, with the system's proxy settings and trust store.
#include "shell/updater/http.hpp"

#include "shell/handle.hpp"
#include "shell/text.hpp"
#include "shell/updater/failure.hpp"
#include "shell/url.hpp"
#include "shell/win/wide.hpp"

#include <windows.h>
#include <winhttp.h>

#include <chrono>

namespace zarim::shell::updater {
namespace {

using internet_ptr = handle<HINTERNET, WinHttpCloseHandle>;

// Turns a WinHTTP error code into the updater's error: readable text for the failures a user may
// meet, the bare number for the rest. The code is kept beside the text in both cases. http_get
// also passes a code of its own, ERROR_WINHTTP_TIMEOUT, when its overall time limit runs out.
error winhttp_error(DWORD code) {
  std::string text;
  switch (code) {
  case ERROR_WINHTTP_TIMEOUT:
    text = "the request timed out";
    break;
  case ERROR_WINHTTP_NAME_NOT_RESOLVED:
    text = "the server's name could not be resolved";
    break;
  case ERROR_WINHTTP_CANNOT_CONNECT:
  case ERROR_WINHTTP_CONNECTION_ERROR:
    text = "the server could not be reached";
    break;
  case ERROR_WINHTTP_SECURE_FAILURE:
  case ERROR_WINHTTP_SECURE_INVALID_CA:
  case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
  case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
    text = "the server's certificate is not trusted";
    break;
  case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:
    // Wine also reports an untrusted certificate this way.
    text = "the secure connection to the server failed";
    break;
  case ERROR_WINHTTP_UNRECOGNIZED_SCHEME:
  case ERROR_WINHTTP_INVALID_URL:
    text = "the address is not a valid http or https URL";
    break;
  case ERROR_WINHTTP_REDIRECT_FAILED:
    text = "a redirect was refused";
    break;
  default:
    text = concat("the request failed (WinHTTP error ", static_cast<unsigned long>(code), ")");
  }
  return {std::move(text), static_cast<long>(code)};
}

// Must come directly after the call that failed, since another system call may overwrite the
// thread's error code. In `return last_error()` the code is read before the caller's handles are
// closed, so closing them cannot change it.
std::unexpected<error> last_error() { return std::unexpected(winhttp_error(GetLastError())); }

// The system's proxy settings (automatic detection and script included) where WinHTTP knows
// them, the older configured ones otherwise; a proxy of the request replaces both.
internet_ptr open_session(const std::optional<std::string>& proxy) {
  if (proxy) {
    std::wstring name = win::widen(*proxy);
    return internet_ptr{
        WinHttpOpen(L"Zarim", WINHTTP_ACCESS_TYPE_NAMED_PROXY, name.c_str(), WINHTTP_NO_PROXY_BYPASS, 0)};
  }
  // Versions of Windows older than 8.1 do not know the automatic access type and give a null
  // session; the call after this one then asks for the older settings.
  internet_ptr session{WinHttpOpen(L"Zarim", WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                                   WINHTTP_NO_PROXY_BYPASS, 0)};
  if (session) return session;
  return internet_ptr{WinHttpOpen(L"Zarim", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                  WINHTTP_NO_PROXY_BYPASS, 0)};
}

// The head of the final response, read line by line as the other platforms read it.
std::expected<http_response, error> read_head(HINTERNET request) {
  DWORD size = 0;
  // Without a buffer this call is meant to fail: it only stores the needed size, in bytes, in
  // `size`. Any outcome but ERROR_INSUFFICIENT_BUFFER is therefore the real error.
  WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, nullptr, &size,
                      WINHTTP_NO_HEADER_INDEX);
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return last_error();
  // The size is in bytes and the string counts wchar_t of two bytes: 200 bytes make 100
  // characters, and one more is added as room to spare.
  std::wstring raw(size / sizeof(wchar_t) + 1, L'\0');
  if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, raw.data(),
                           &size, WINHTTP_NO_HEADER_INDEX))
    return last_error();
  // After success `size` holds the bytes written without the terminator, so this cuts the spare
  // characters off.
  raw.resize(size / sizeof(wchar_t));
  std::string head = win::narrow(raw);
  http_response response;
  for (std::size_t at = 0; at < head.size();) {
    std::size_t end = head.find("\r\n", at);
    // A last line without a line break runs to the end of the text; `at` then passes the size and
    // the loop ends.
    if (end == std::string::npos) end = head.size();
    // Empty lines, such as the one that closes the head, are not handed on.
    if (end > at) read_header_line(std::string_view(head).substr(at, end - at), response);
    at = end + 2;
  }
  DWORD status = 0;
  DWORD status_size = sizeof status;
  // WinHTTP's own number replaces whatever status the header lines gave. If the query fails, the
  // value from the lines stays.
  if (WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                          WINHTTP_HEADER_NAME_BY_INDEX, &status, &status_size, WINHTTP_NO_HEADER_INDEX))
    response.status = static_cast<long>(status);
  return response;
}

} // namespace

// Makes one blocking GET: splits the URL, opens session, connection and request, reads the head,
// then the body in pieces. With a receiver the pieces go to it and the response's body is left
// alone; without one they are gathered in the body. The HTTP status is not judged here, so a 404
// comes back as a response and not as an error.
std::expected<http_response, error> http_get(const http_request& request, const trust& tls,
                                             const piece_receiver& receiver) {
  // WinHTTP takes no trust anchor of the caller's: a host with a certificate of its own cannot be
  // checked here.
  if (auto where = parse_url(request.url); where && own_certificate_for(tls, where->host))
    return fail("the Windows build checks certificates against the system's store only");
  const auto started = std::chrono::steady_clock::now();

  std::wstring url = win::widen(request.url);
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  // A length of -1 asks WinHttpCrackUrl to point into `url` instead of copying. The parts are not
  // null-terminated and live only as long as `url`, hence the copies made with their lengths
  // below.
  parts.dwHostNameLength = static_cast<DWORD>(-1);
  parts.dwUrlPathLength = static_cast<DWORD>(-1);
  parts.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!WinHttpCrackUrl(url.c_str(), 0, 0, &parts)) return last_error();
  if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)
    return fail("the address is not a valid http or https URL");
  std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  std::wstring target = std::wstring(parts.lpszUrlPath, parts.dwUrlPathLength) +
                        std::wstring(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (target.empty()) target = L"/";

  internet_ptr session = open_session(request.proxy);
  if (!session) return last_error();
  // WinHTTP applies this limit to resolving, connecting, sending and receiving separately. The
  // loop that reads the body measures the whole time since `started`.
  if (request.timeout) {
    int ms = static_cast<int>(request.timeout->count());
    WinHttpSetTimeouts(session.get(), ms, ms, ms, ms);
  }
  DWORD redirects = 10;
  WinHttpSetOption(session.get(), WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, &redirects, sizeof redirects);

  internet_ptr connection{WinHttpConnect(session.get(), host.c_str(), parts.nPort, 0)};
  if (!connection) return last_error();
  DWORD flags = parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0;
  // The target is sent as the URL spells it: with escaping left on, WinHTTP would rewrite
  // characters in it.
  internet_ptr req{WinHttpOpenRequest(connection.get(), L"GET", target.c_str(), nullptr, WINHTTP_NO_REFERER,
                                      WINHTTP_DEFAULT_ACCEPT_TYPES, flags | WINHTTP_FLAG_ESCAPE_DISABLE)};
  if (!req) return last_error();

  std::wstring headers;
  for (const auto& [name, value] : request.headers)
    headers += win::widen(concat(name, ": ", value, "\r\n"));
  if (!WinHttpSendRequest(req.get(), headers.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headers.c_str(),
                          static_cast<DWORD>(headers.size()), WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
      !WinHttpReceiveResponse(req.get(), nullptr))
    return last_error();

  auto response = read_head(req.get());
  if (!response) return response;
  std::string buffer(std::size_t{64} * 1024, '\0');
  for (;;) {
    // Checked between reads; a single read that blocks is bounded by the session's receive timeout
    // instead.
    if (request.timeout && std::chrono::steady_clock::now() - started > *request.timeout)
      return std::unexpected(winhttp_error(ERROR_WINHTTP_TIMEOUT));
    DWORD read = 0;
    if (!WinHttpReadData(req.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &read))
      return last_error();
    // A successful read of zero bytes is the end of the body.
    if (read == 0) break;
    // The piece points into the buffer that the next read overwrites, so it is valid only during
    // the receiver's call.
    std::string_view piece(buffer.data(), read);
    if (receiver) {
      if (!receiver(*response, piece)) return fail("the transfer was stopped");
    } else
      response->body.append(piece);
  }
  return response;
}

} // namespace zarim::shell::updater
