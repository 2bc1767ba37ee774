/* The baseline: a bare WebKitGTK window like the host's main window on the host's own scheme
 * (zarim://localhost/), drivable through WebKitWebDriver as the host's automation build is.
 * With DIST_DIR it serves that built front-end, each file read from disk when asked; without, a
 * blank page. Either way its page gets a reply-capable message handler "zarim" that parses the
 * arguments of every message (the host's text: key, command and JSON, a line each) and answers at
 * once, and POSTs to the scheme are read whole and answered the same way: one with a
 * "Bench-Path" header has its body written to that file first, any other has its body parsed as
 * JSON first, as the host parses a call's arguments.
 * Usage: bare_webview [DIST_DIR] (options the driver adds, starting with "-", are ignored) */
#include <fcntl.h>
#include <gtk/gtk.h>
#include <json-glib/json-glib.h>
#include <libsoup/soup.h>
#include <string.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

static const char* dist;
static const char answer[] = "{\"ok\":true,\"value\":null}";
static const char blank_page[] =
    "<!doctype html><html><head><title>Zarim</title></head><body>bare</body></html>";

static const char* content_type(const char* path) {
  static const struct {
    const char* suffix;
    const char* type;
  } types[] = {{".html", "text/html"},   {".js", "text/javascript"},   {".mjs", "text/javascript"},
               {".css", "text/css"},     {".png", "image/png"},        {".svg", "image/svg+xml"},
               {".woff2", "font/woff2"}, {".json", "application/json"}};
  size_t length = strlen(path);
  for (size_t i = 0; i < G_N_ELEMENTS(types); ++i) {
    size_t n = strlen(types[i].suffix);
    if (length >= n && strcmp(path + length - n, types[i].suffix) == 0) return types[i].type;
  }
  return "application/octet-stream";
}

/* Answers with `contents`, which the answer takes over. */
static void finish(WebKitURISchemeRequest* request, gchar* contents, gsize size, const char* type) {
  GInputStream* stream = g_memory_input_stream_new_from_data(contents, (gssize)size, g_free);
  webkit_uri_scheme_request_finish(request, stream, (gint64)size, type);
  g_object_unref(stream);
}

static void serve_file(WebKitURISchemeRequest* request) {
  const char* path = webkit_uri_scheme_request_get_path(request);
  if (!path || !*path || strcmp(path, "/") == 0) path = "/index.html";
  gchar* file = g_build_filename(dist, path, NULL);
  gchar* contents = NULL;
  gsize size = 0;
  GError* failure = NULL;
  if (strstr(path, "..") || !g_file_get_contents(file, &contents, &size, &failure)) {
    if (!failure) failure = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
    webkit_uri_scheme_request_finish_error(request, failure);
    g_error_free(failure);
  } else {
    finish(request, contents, size, content_type(path));
  }
  g_free(file);
}

static void write_file(const char* path, const guint8* data, gsize size) {
  int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return;
  for (gsize done = 0; done < size;) {
    ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) break;
    done += (gsize)n;
  }
  close(fd);
}

static void answer_post(WebKitURISchemeRequest* request) {
  GByteArray* body = g_byte_array_new();
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  if (stream) {
    guint8 piece[64 * 1024];
    gssize n;
    while ((n = g_input_stream_read(stream, piece, sizeof piece, NULL, NULL)) > 0)
      g_byte_array_append(body, piece, (guint)n);
    g_object_unref(stream);
  }
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* path = headers ? soup_message_headers_get_one(headers, "Bench-Path") : NULL;
  if (path) {
    write_file(path, body->data, body->len);
  } else {
    JsonParser* parser = json_parser_new();
    json_parser_load_from_data(parser, (const gchar*)body->data, (gssize)body->len, NULL);
    g_object_unref(parser);
  }
  g_byte_array_unref(body);
  finish(request, g_strdup(answer), strlen(answer), "application/json");
}

static void serve(WebKitURISchemeRequest* request, gpointer unused) {
  (void)unused;
  if (g_strcmp0(webkit_uri_scheme_request_get_http_method(request), "POST") == 0)
    answer_post(request);
  else if (dist)
    serve_file(request);
  else
    finish(request, g_strdup(blank_page), strlen(blank_page), "text/html");
}

static gboolean on_message(WebKitUserContentManager* manager, JSCValue* value,
                           WebKitScriptMessageReply* reply, gpointer unused) {
  (void)manager;
  (void)unused;
  /* The message is the host's: the key, the command and the arguments' JSON text, a line each. */
  gchar* message = jsc_value_to_string(value);
  const char* arguments = message ? strchr(message, '\n') : NULL;
  arguments = arguments ? strchr(arguments + 1, '\n') : NULL;
  if (arguments) {
    JsonParser* parser = json_parser_new();
    json_parser_load_from_data(parser, arguments + 1, -1, NULL);
    g_object_unref(parser);
  }
  g_free(message);
  JSCValue* text = jsc_value_new_string(jsc_value_get_context(value), answer);
  webkit_script_message_reply_return_value(reply, text);
  g_object_unref(text);
  return TRUE;
}

static WebKitWebView* the_view(WebKitAutomationSession* session, gpointer view) {
  (void)session;
  return WEBKIT_WEB_VIEW(view);
}

static void automation_started(WebKitWebContext* context, WebKitAutomationSession* session, gpointer view) {
  (void)context;
  g_signal_connect(session, "create-web-view", G_CALLBACK(the_view), view);
}

int main(int argc, char** argv) {
  for (int i = 1; i < argc && !dist; ++i)
    if (argv[i][0] != '-') dist = argv[i];
  gtk_init(NULL, NULL);
  WebKitWebContext* context = webkit_web_context_get_default();
  webkit_web_context_register_uri_scheme(context, "zarim", serve, NULL, NULL);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "zarim");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "zarim");
  webkit_web_context_set_automation_allowed(context, TRUE);

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "zarim", NULL);
  g_signal_connect(content, "script-message-with-reply-received::zarim", G_CALLBACK(on_message), NULL);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Zarim");
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  GtkWidget* view =
      GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content,
                              "is-controlled-by-automation", TRUE, NULL));
  g_signal_connect(context, "automation-started", G_CALLBACK(automation_started), view);
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "zarim://localhost/index.html");
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
