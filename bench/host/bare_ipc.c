/* The IPC baseline: a bare WebKitGTK window on the same scheme as the host, drivable through
 * WebKitWebDriver. Its page gets a reply-capable message handler "zarim" that answers every
 * message at once without reading it, and POSTs to /__zarim_ipc__ are read whole and answered the
 * same way; one with a "Bench-Path" header has its body written to that file first.
 * Usage: bare_ipc */
#include <fcntl.h>
#include <string.h>
#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

/* Runs one window on a fixed page and gives its script two routes into native code that end in the
   same constant answer. main registers serve for the scheme and on_message for the script handler
   before it loads the page, so both exist before any script can use them; the GTK main loop then
   calls them. When a driver starts a session, on_automation passes the existing view on to
   hand_over_view, so the driver steers this window and not a new one. The callbacks share no
   changing state, only the constant strings. */
static const char answer[] = "{\"ok\":true,\"value\":null}";
static const char page[] = "<!doctype html><html><head><title>Zarim</title></head><body>bare</body></html>";

/* Copies the body to the heap because the stream frees its data with g_free, which must not be
   given a constant array. The length comes from strlen, so the body has to be NUL-terminated text. */
static void finish(WebKitURISchemeRequest* request, const char* type, const char* body) {
  GInputStream* stream = g_memory_input_stream_new_from_data(g_strdup(body), (gssize)strlen(body), g_free);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, (gint64)strlen(body));
  webkit_uri_scheme_response_set_content_type(response, type);
  webkit_uri_scheme_request_finish_with_response(request, response);
  /* These release only the references made here; the request holds its own for as long as it still
     reads the answer. */
  g_object_unref(response);
  g_object_unref(stream);
}

static void write_file(const char* path, const guint8* data, gsize size) {
  int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return;
  /* write may take fewer bytes than asked: if 60 of 100 are taken, the next turn writes 40 from
     offset 60. An empty body skips the loop and leaves an empty file, since open has truncated it. */
  for (gsize done = 0; done < size;) {
    ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) break;
    done += (gsize)n;
  }
  close(fd);
}

static void serve(WebKitURISchemeRequest* request, gpointer unused) {
  (void)unused;
  /* g_strcmp0 accepts NULL, so a request without a method gets the page too, as does any path. */
  if (g_strcmp0(webkit_uri_scheme_request_get_http_method(request), "POST") != 0) {
    finish(request, "text/html", page);
    return;
  }
  GByteArray* body = g_byte_array_new();
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  if (stream) {
    guint8 piece[64 * 1024];
    /* Signed, so that the -1 of a failed read ends the loop just as the 0 at the end of the body
       does. */
    gssize n;
    while ((n = g_input_stream_read(stream, piece, sizeof piece, NULL, NULL)) > 0) g_byte_array_append(body, piece, (guint)n);
    g_object_unref(stream);
  }
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* path = headers ? soup_message_headers_get_one(headers, "Bench-Path") : NULL;
  if (path) write_file(path, body->data, body->len);
  g_byte_array_unref(body);
  finish(request, "application/json", answer);
}

static gboolean on_message(WebKitUserContentManager* manager, JSCValue* value, WebKitScriptMessageReply* reply,
                           gpointer unused) {
  (void)manager;
  (void)unused;
  /* The script receives a string holding JSON text, not an object, created in the context the
     message came from. */
  JSCValue* text = jsc_value_new_string(jsc_value_get_context(value), answer);
  webkit_script_message_reply_return_value(reply, text);
  g_object_unref(text);
  return TRUE;
}

static WebKitWebView* hand_over_view(WebKitAutomationSession* session, gpointer view) {
  (void)session;
  return WEBKIT_WEB_VIEW(view);
}

static void on_automation(WebKitWebContext* context, WebKitAutomationSession* session, gpointer view) {
  (void)context;
  g_signal_connect(session, "create-web-view", G_CALLBACK(hand_over_view), view);
}

int main(void) {
  gtk_init(NULL, NULL);
  WebKitWebContext* context = webkit_web_context_new();
  webkit_web_context_register_uri_scheme(context, "zarim", serve, NULL, NULL);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "zarim");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "zarim");
  /* Automation needs both this permission on the context and the view's
     "is-controlled-by-automation" property, which is set when the view is created. */
  webkit_web_context_set_automation_allowed(context, TRUE);

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "zarim", NULL);
  g_signal_connect(content, "script-message-with-reply-received::zarim", G_CALLBACK(on_message), NULL);
  GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                            content, "is-controlled-by-automation", TRUE, NULL));
  g_signal_connect(context, "automation-started", G_CALLBACK(on_automation), view);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "zarim://localhost/");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
