/*
 * Turns text into a url with libcurl's URL parser, which both checks and normalises it. The parts
 * come back as C strings that libcurl allocates, so owners free them with curl_free on each way
 * out.
 */
#include "shell/updater/url.hpp"

#include "shell/handle.hpp"
#include "shell/updater/failure.hpp"

#include <curl/curl.h>

namespace zarim::shell::updater {
namespace {

using curlu_ptr = handle<CURLU*, curl_url_cleanup>;
using curl_text = handle<char*, curl_free>;

} // namespace

std::expected<url, error> parse_url(std::string_view text) {
  curlu_ptr parsed{curl_url()};
  if (!parsed) return fail("out of memory");
  // The reader wants a terminated text without embedded NUL bytes.
  if (text.find('\0') != std::string_view::npos) return fail("invalid URL: NUL byte");
  std::string terminated(text);
  if (CURLUcode rc = curl_url_set(parsed.get(), CURLUPART_URL, terminated.c_str(), 0); rc != CURLUE_OK)
    return fail(std::string("invalid URL `") + terminated + "`: " + curl_url_strerror(rc));
  char* whole = nullptr;
  char* scheme = nullptr;
  if (curl_url_get(parsed.get(), CURLUPART_URL, &whole, 0) != CURLUE_OK) return fail("invalid URL");
  // The whole text gets its owner before the next call, so a failure to read the scheme still
  // frees it.
  curl_text whole_owner{whole};
  if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) return fail("invalid URL");
  curl_text scheme_owner{scheme};
  return url{whole, scheme};
}

} // namespace zarim::shell::updater
