#include "shell/updater/http.hpp"

#include "shell/handle.hpp"
#include "shell/text.hpp"
#include "shell/updater/failure.hpp"

#include <curl/curl.h>

#include <mutex>

namespace zarim::shell::updater {
namespace {

using easy_ptr = handle<CURL*, curl_easy_cleanup>;
using slist_ptr = handle<curl_slist*, curl_slist_free_all>;

struct transfer {
  http_response response;
  const piece_receiver* receiver;
};

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  read_header_line(std::string_view(data, size * count), static_cast<transfer*>(user)->response);
  return size * count;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<transfer*>(user);
  std::string_view piece(data, size * count);
  if (*t->receiver) {
    (*t->receiver)(t->response, piece);
  } else {
    t->response.body.append(piece);
  }
  return piece.size();
}

// libcurl's global start-up is not thread-safe; it runs once, before the first transfer.
void global_init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

std::expected<http_response, error> http_get(const http_request& request, const trust& tls,
                                             const piece_receiver& receiver) {
  global_init();
  easy_ptr curl{curl_easy_init()};
  if (!curl) return fail("the HTTP client could not be started");
  CURL* c = curl.get();

  slist_ptr headers;
  for (const auto& [name, value] : request.headers) {
    std::string line = value.empty() ? concat(name, ";") : concat(name, ": ", value);
    curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
    if (!grown) return fail("out of memory");
    headers.release();
    headers.reset(grown);
  }

  transfer t{{}, &receiver};
  char message[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  if (request.timeout) curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout->count()));
  if (request.proxy) curl_easy_setopt(c, CURLOPT_PROXY, request.proxy->c_str());
  if (!tls.ca_bundle.empty()) {
    curl_easy_setopt(c, CURLOPT_CAINFO, tls.ca_bundle.c_str());
    curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
  }

  if (CURLcode rc = curl_easy_perform(c); rc != CURLE_OK)
    return std::unexpected(error{message[0] ? std::string(message) : curl_easy_strerror(rc), rc});
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &t.response.status);
  return std::move(t.response);
}

} // namespace zarim::shell::updater
