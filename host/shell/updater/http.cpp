#include "shell/updater/http.hpp"

#include "shell/handle.hpp"
#include "shell/text.hpp"
#include "shell/updater/failure.hpp"
#include "shell/url.hpp"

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

bool is_redirect(const http_response& r) {
  return (r.status == 301 || r.status == 302 || r.status == 303 || r.status == 307 || r.status == 308) &&
         find_header(r.headers, "location");
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<transfer*>(user);
  std::string_view piece(data, size * count);
  if (is_redirect(t->response)) return piece.size();
  if (*t->receiver) {
    // Any other count than the piece's own ends the transfer.
    if (!(*t->receiver)(t->response, piece)) return 0;
  } else {
    t->response.body.append(piece);
  }
  return piece.size();
}

// The certificate of `tls` is trusted for its own host alone; every other host is checked
// against the system's store only.
void trust_for(CURL* c, const trust& tls, std::string_view host) {
  if (own_certificate_for(tls, host)) {
    curl_blob pem{const_cast<char*>(tls.certificate.data()), tls.certificate.size(), CURL_BLOB_COPY};
    curl_easy_setopt(c, CURLOPT_CAINFO_BLOB, &pem);
  } else {
    curl_easy_setopt(c, CURLOPT_CAINFO_BLOB, nullptr);
  }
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
  curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are followed here, one at a time, so that each address gets its own trust.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  if (request.timeout) curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout->count()));
  if (request.proxy) curl_easy_setopt(c, CURLOPT_PROXY, request.proxy->c_str());

  constexpr int max_redirects = 10;
  std::string address = request.url;
  for (int redirects = 0;; ++redirects) {
    auto where = parse_url(address);
    if (!where) return std::unexpected(where.error());
    curl_easy_setopt(c, CURLOPT_URL, address.c_str());
    trust_for(c, tls, where->host);
    message[0] = '\0';
    t.response = {};
    if (CURLcode rc = curl_easy_perform(c); rc != CURLE_OK)
      return std::unexpected(error{message[0] ? std::string(message) : curl_easy_strerror(rc), rc});
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &t.response.status);
    char* next = nullptr;
    curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &next);
    if (!is_redirect(t.response) || !next) return std::move(t.response);
    if (redirects == max_redirects) return fail(concat("Maximum (", max_redirects, ") redirects followed"));
    if (where->scheme == "https" && !with_lowercase_scheme(next).starts_with("https://"))
      return fail(concat("refused a redirect from ", address, " to ", next, ": it leaves https"));
    address = next;
  }
}

} // namespace zarim::shell::updater
