/*
 * Answers requests to the application's own URI scheme. Registration hands WebKit a callback along
 * with the handler's address; the callback passes raw-call POSTs to the handler and answers the
 * rest itself from the embedded assets, turning the result into a WebKit response with status,
 * headers and body.
 */
#include "shell/gtk/scheme.hpp"

#include "shell/gtk/gobject.hpp"
#include "shell/protocol.hpp"

#include <libsoup/soup.h>

#include <string>

namespace zarim::shell::gtk {
namespace {

void serve(WebKitURISchemeRequest* request, gpointer data) {
  const auto& handler = *static_cast<const app_scheme_handler*>(data);
  if (g_strcmp0(webkit_uri_scheme_request_get_http_method(request), "POST") == 0 &&
      std::string_view(webkit_uri_scheme_request_get_path(request)) == raw_call_path)
    return handler.on_raw_call(request);
  const AppContext& context = *handler.context;
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  // The origin comes from the page the view currently shows; with no view or no address, origin_of
  // gets an empty string.
  const char* page = view ? webkit_web_view_get_uri(view) : nullptr;
  std::string window_origin = origin_of(page ? page : "");
  http_response answer = serve_page_request(context.assets, context.config.app.security.csp,
                                            webkit_uri_scheme_request_get_uri(request), window_origin);

  // The body moves to the heap because WebKit may read the stream after this function returns. The
  // bytes object points into the vector without copying and deletes it with its last reference;
  // the stream holds its own, so the unref below drops only the local one.
  auto* body = new std::vector<std::uint8_t>(std::move(answer.body));
  GBytes* bytes = g_bytes_new_with_free_func(
      body->data(), body->size(), [](gpointer p) { delete static_cast<std::vector<std::uint8_t>*>(p); },
      body);
  object_ptr<GInputStream> stream{g_memory_input_stream_new_from_bytes(bytes)};
  object_ptr<WebKitURISchemeResponse> response{
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(g_bytes_get_size(bytes)))};
  g_bytes_unref(bytes);

  webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(answer.status), nullptr);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : answer.headers) {
    // The content type goes to WebKit through its own setter as well as into the header list. The
    // name match is case-sensitive.
    if (name == "Content-Type") webkit_uri_scheme_response_set_content_type(response.get(), value.c_str());
    soup_message_headers_append(headers, name.c_str(), value.c_str());
  }
  // The response takes ownership of the headers, so they are not released here.
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

} // namespace

void register_app_scheme(WebKitWebContext* web_context, const app_scheme_handler& handler) {
  handler.context->assets.prepare();
  const std::string scheme(app_scheme);
  // WebKit keeps the bare address with no destroy notify; serve casts it back to const, so the
  // handler is never changed through it.
  webkit_web_context_register_uri_scheme(web_context, scheme.c_str(), serve,
                                         const_cast<app_scheme_handler*>(&handler), nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

} // namespace zarim::shell::gtk
