#include "shell/updater/http.hpp"

#include "shell/handle.hpp"
#include "shell/text.hpp"
#include "shell/updater/failure.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <mutex>

namespace zarim::shell::updater {
namespace {

using easy_ptr = handle<CURL*, curl_easy_cleanup>;
using slist_ptr = handle<curl_slist*, curl_slist_free_all>;

struct transfer {
  http_response response;
  const piece_receiver* receiver;
};

std::string lower(std::string_view s) {
  std::string out(s);
  std::ranges::transform(out, out.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view trim(std::string_view s) {
  const auto ws = " \t\r\n";
  std::size_t first = s.find_first_not_of(ws);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(ws) - first + 1);
}

// Called once per header line; a status line starts a new response (a redirect or an interim one).
std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<transfer*>(user);
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    t->response = {};
    std::size_t code = line.find(' ');
    if (code == line.npos) return size * count;
    std::string_view rest = line.substr(code + 1);
    std::from_chars(rest.data(), rest.data() + rest.size(), t->response.status);
    if (std::size_t reason = rest.find(' '); reason != rest.npos)
      t->response.reason = trim(rest.substr(reason + 1));
  } else if (std::size_t colon = line.find(':'); colon != line.npos) {
    t->response.headers.emplace_back(lower(trim(line.substr(0, colon))), trim(line.substr(colon + 1)));
  }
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

bool valid_header(std::string_view name, std::string_view value) {
  constexpr std::string_view token_marks = "!#$%&'*+-.^_`|~";
  bool name_ok = !name.empty() && std::ranges::all_of(name, [&](unsigned char c) {
    return std::isalnum(c) || token_marks.find(static_cast<char>(c)) != std::string_view::npos;
  });
  return name_ok && value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool same_header_name(std::string_view a, std::string_view b) { return lower(a) == lower(b); }

std::optional<std::string_view> find_header(const header_list& headers, std::string_view name) {
  for (const auto& [key, value] : headers)
    if (same_header_name(key, name)) return value;
  return std::nullopt;
}

std::optional<std::uint64_t> parse_content_length(std::string_view value) {
  value = trim(value);
  if (value.starts_with('+')) value.remove_prefix(1);
  if (value.empty() || !std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  std::uint64_t length = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
  if (ec != std::errc{} || end != value.data() + value.size()) return std::nullopt;
  return length;
}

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
