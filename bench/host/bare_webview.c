/* The baseline: a bare WebKitGTK window like the host's main window that serves a built front-end
 * directory on the host's own scheme (zarim://localhost/), each file read from disk when asked.
 * WebKitWebDriver can drive it, as it drives the host's automation build.
 * Usage: bare_webview DIST_DIR (options the driver adds, starting with "-", are ignored) */
#include <gtk/gtk.h>
#include <string.h>
#include <webkit2/webkit2.h>

static const char* dist;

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

static void serve(WebKitURISchemeRequest* request, gpointer unused) {
  (void)unused;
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
    g_free(file);
    return;
  }
  GInputStream* stream = g_memory_input_stream_new_from_data(contents, (gssize)size, g_free);
  webkit_uri_scheme_request_finish(request, stream, (gint64)size, content_type(path));
  g_object_unref(stream);
  g_free(file);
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
  if (!dist) return 2;
  gtk_init(NULL, NULL);
  WebKitWebContext* context = webkit_web_context_get_default();
  webkit_web_context_register_uri_scheme(context, "zarim", serve, NULL, NULL);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "zarim");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "zarim");
  webkit_web_context_set_automation_allowed(context, TRUE);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Zarim");
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  GtkWidget* view = GTK_WIDGET(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "is-controlled-by-automation", TRUE, NULL));
  g_signal_connect(context, "automation-started", G_CALLBACK(automation_started), view);
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "zarim://localhost/index.html");
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
