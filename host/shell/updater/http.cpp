/*
 * Performs GET requests through a libcurl that is loaded at run time. One easy handle serves the
 * first address and every redirect after it; the callbacks fill a transfer object on the stack of
 * http_get, which passes the body on or gathers it. Each hop resets the response and chooses again
 * which certificates count, so state from one host does not carry over to the next.
 */
#include "shell/updater/http.hpp"

#include "shell/handle.hpp"
#include "shell/text.hpp"
#include "shell/updater/failure.hpp"
#include "shell/url.hpp"

#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>

namespace zarim::shell::updater {
namespace {

// libcurl is opened on the first transfer rather than linked: loading it, and the TLS, directory
// and SSH libraries it brings, would cost every start of the program before its window opens.
struct curl_library {
  handle<void*, dlclose> module;
  // decltype only names the type of each declared function and does not use it, so the header
  // supplies the signatures without creating a link dependency.
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_perform) easy_perform = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
};

template <typename F> bool find_symbol(void* module, const char* name, F& slot) {
  // The type of the slot alone decides how the address is called, so name and slot must belong
  // together.
  slot = reinterpret_cast<F>(dlsym(module, name)); // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
  return slot != nullptr;
}

// Opens libcurl and runs its global start-up, which is not thread-safe, once; the library is
// never unloaded, as a transfer may still run on a worker thread while the process ends.
std::expected<const curl_library*, error> curl() {
  // The outcome is kept for the life of the process: after a failed load, later calls return the
  // same message without trying again.
  static std::once_flag once;
  static curl_library library;
  static std::string failure;
  std::call_once(once, [] {
    // With RTLD_NOW, unresolved symbols fail the load here rather than in the middle of a
    // transfer. RTLD_NODELETE keeps the code mapped even after a dlclose.
    library.module.reset(dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
    void* m = library.module.get();
    if (!m) {
      const char* reason = dlerror();
      failure = concat("the HTTP client could not be loaded: ", reason ? reason : "libcurl.so.4 is missing");
      return;
    }
    if (!find_symbol(m, "curl_global_init", library.global_init) ||
        !find_symbol(m, "curl_easy_init", library.easy_init) ||
        !find_symbol(m, "curl_easy_cleanup", library.easy_cleanup) ||
        !find_symbol(m, "curl_easy_setopt", library.easy_setopt) ||
        !find_symbol(m, "curl_easy_perform", library.easy_perform) ||
        !find_symbol(m, "curl_easy_getinfo", library.easy_getinfo) ||
        !find_symbol(m, "curl_easy_strerror", library.easy_strerror) ||
        !find_symbol(m, "curl_slist_append", library.slist_append) ||
        !find_symbol(m, "curl_slist_free_all", library.slist_free_all)) {
      failure = "the HTTP client could not be loaded: libcurl.so.4 lacks a function";
      return;
    }
    if (library.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      failure = "the HTTP client could not be started";
  });
  // The text is written only inside call_once, which makes it visible to every later caller, so
  // reading it needs no lock.
  if (!failure.empty()) return fail(failure);
  return &library;
}

// Handles and lists are created only after curl() has succeeded, so the dereference here does not
// meet the error case.
void cleanup_easy(CURL* c) { (*curl())->easy_cleanup(c); }
void free_slist(curl_slist* list) { (*curl())->slist_free_all(list); }

using easy_ptr = handle<CURL*, cleanup_easy>;
using slist_ptr = handle<curl_slist*, free_slist>;

struct transfer {
  http_response response;
  // Points to the parameter of http_get and is never null; the function it points to may be empty.
  const piece_receiver* receiver;
};

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  // libcurl passes one complete header line at a time, without a terminating NUL, so the length
  // must come from the two sizes.
  read_header_line(std::string_view(data, size * count), static_cast<transfer*>(user)->response);
  return size * count;
}

bool is_redirect(const http_response& r) {
  // A 3xx answer without a Location header, or a status such as 304, is returned to the caller as
  // an ordinary response.
  return (r.status == 301 || r.status == 302 || r.status == 303 || r.status == 307 || r.status == 308) &&
         find_header(r.headers, "location");
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<transfer*>(user);
  std::string_view piece(data, size * count);
  // The head has been parsed by the time a body arrives. Reporting the whole piece as taken lets
  // the redirect finish normally while its text is dropped.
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
void trust_for(const curl_library& api, CURL* c, const trust& tls, std::string_view host) {
  if (own_certificate_for(tls, host)) {
    // CURL_BLOB_COPY makes libcurl keep its own copy, since this structure is gone when the
    // function returns. The cast is needed because the field is not const; the bytes are only
    // read.
    curl_blob pem{const_cast<char*>(tls.certificate.data()), tls.certificate.size(), CURL_BLOB_COPY};
    api.easy_setopt(c, CURLOPT_CAINFO_BLOB, &pem);
  } else {
    // The easy handle is reused between hops, so a blob set for the previous host must be cleared
    // explicitly.
    api.easy_setopt(c, CURLOPT_CAINFO_BLOB, nullptr);
  }
}

} // namespace

std::expected<http_response, error> http_get(const http_request& request, const trust& tls,
                                             const piece_receiver& receiver) {
  auto library = curl();
  if (!library) return std::unexpected(library.error());
  const curl_library& api = **library;
  easy_ptr easy{api.easy_init()};
  if (!easy) return fail("the HTTP client could not be started");
  CURL* c = easy.get();

  slist_ptr headers;
  for (const auto& [name, value] : request.headers) {
    // libcurl takes "Name:" with nothing behind it as an order to remove that header; "Name;" is
    // its form for sending one with an empty value.
    std::string line = value.empty() ? concat(name, ";") : concat(name, ": ", value);
    // A failed append returns null and leaves the old list intact, still owned by headers. On
    // success the result is the head of the same list, so ownership is released before the reset;
    // otherwise the reset could free the list just extended.
    curl_slist* grown = api.slist_append(headers.get(), line.c_str());
    if (!grown) return fail("out of memory");
    headers.release();
    headers.reset(grown);
  }

  // libcurl stores the addresses of this object and of the message buffer, so both must stay in
  // place until the last transfer has ended.
  transfer t{{}, &receiver};
  char message[CURL_ERROR_SIZE] = {};
  api.easy_setopt(c, CURLOPT_HTTPGET, 1L);
  // Set once on the handle, this limits the redirect targets as well as the first address.
  api.easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are followed here, one at a time, so that each address gets its own trust.
  api.easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps libcurl from using signals for time-outs, which would affect the whole multi-threaded
  // process.
  api.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  api.easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  api.easy_setopt(c, CURLOPT_ERRORBUFFER, message);
  api.easy_setopt(c, CURLOPT_HEADERFUNCTION, on_header);
  api.easy_setopt(c, CURLOPT_HEADERDATA, &t);
  api.easy_setopt(c, CURLOPT_WRITEFUNCTION, on_body);
  api.easy_setopt(c, CURLOPT_WRITEDATA, &t);
  if (request.timeout) api.easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout->count()));
  if (request.proxy) api.easy_setopt(c, CURLOPT_PROXY, request.proxy->c_str());

  constexpr int max_redirects = 10;
  std::string address = request.url;
  // The counter is tested after each answer: ten redirects are followed, so up to eleven requests
  // are made, and an eleventh redirect fails.
  for (int redirects = 0;; ++redirects) {
    auto where = parse_url(address);
    if (!where) return std::unexpected(where.error());
    api.easy_setopt(c, CURLOPT_URL, address.c_str());
    trust_for(api, c, tls, where->host);
    // libcurl may fail without writing a message. Clearing the buffer first makes the fallback to
    // easy_strerror work and keeps out text from an earlier hop.
    message[0] = '\0';
    t.response = {};
    if (CURLcode rc = api.easy_perform(c); rc != CURLE_OK)
      return std::unexpected(error{message[0] ? std::string(message) : api.easy_strerror(rc), rc});
    api.easy_getinfo(c, CURLINFO_RESPONSE_CODE, &t.response.status);
    char* next = nullptr;
    // Even with automatic following off, libcurl works out the next address, with a relative
    // Location already resolved to an absolute one. The text belongs to the handle, so it is
    // copied into address before the next transfer.
    api.easy_getinfo(c, CURLINFO_REDIRECT_URL, &next);
    if (!is_redirect(t.response) || !next) return std::move(t.response);
    if (redirects == max_redirects) return fail(concat("Maximum (", max_redirects, ") redirects followed"));
    if (where->scheme == "https" && !with_lowercase_scheme(next).starts_with("https://"))
      return fail(concat("refused a redirect from ", address, " to ", next, ": it leaves https"));
    address = next;
  }
}

} // namespace zarim::shell::updater
