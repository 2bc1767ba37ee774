#include "shell/app.hpp"

#include "shell/application_base.hpp"
#include "shell/bridge_script.hpp"
#include "shell/download_names.hpp"
#include "shell/gtk/app_internal.hpp"
#include "shell/gtk/scheme.hpp"
#include "shell/gtk/single_instance.hpp"
#include "shell/gtk/window.hpp"
#include "shell/message_call.hpp"
#include "shell/plugins.hpp"
#include "shell/plugins/desktop.hpp"
#include "shell/protocol.hpp"
#include "shell/raw_call.hpp"
#include "shell/text.hpp"
#include <libsoup/soup.h>

namespace zarim::shell {

using gtk::object_ptr;

namespace {

// Runs `job` on the main thread: at once when called there, otherwise on a later turn.
void on_main_thread(std::function<void()> job) {
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(job)),
      [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

// Shared ownership of WebKit objects: whoever drops the last owner, they go on the main thread.
template <typename T> std::shared_ptr<T> released_on_main_thread(T* owned) {
  return std::shared_ptr<T>(owned, [](T* p) { on_main_thread([p] { delete p; }); });
}

// A pattern of WebKit's names a host without a port and matches it on every port.
std::vector<std::string> cors_patterns(const std::vector<url>& origins) {
  std::vector<std::string> patterns;
  for (const url& origin : origins)
    patterns.push_back(concat(origin.scheme, "://", origin.host, "/*"));
  return patterns;
}

} // namespace

// The answer channel of one page call: replies on the main thread, whoever answers.
struct pending_reply {
  handle<WebKitScriptMessageReply*, webkit_script_message_reply_unref> reply;
  object_ptr<JSCContext> context;

  static void answer(std::shared_ptr<pending_reply> self, bool ok, const nlohmann::json& value) {
    on_main_thread([self = std::move(self), text = reply_text(ok, value)] {
      JSCValue* v = jsc_value_new_string(self->context.get(), text.c_str());
      webkit_script_message_reply_return_value(self->reply.get(), v);
      g_object_unref(v);
    });
  }
};

class application final : public application_base {
public:
  application(app_setup setup, AppContext context, bool automation)
      : application_base(std::move(setup), std::move(context), platform::downloads_folder),
        automation_(automation) {
    // What the toolkit draws for the pages (a select's menu, a date field's calendar, the file
    // dialogs) follows the pages' theme.
    listen_in_shell(std::string(theme_event), [](const std::string&, const nlohmann::json& payload) {
      if (payload != "dark" && payload != "light") return;
      g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme",
                   payload == "dark" ? TRUE : FALSE, nullptr);
    });
  }
  // The windows go first: they refer to the web context and the window host.
  ~application() override { release_windows(); }

  gtk::window* find_gtk(std::string_view label) const { return static_cast<gtk::window*>(find(label)); }

protected:
  bool claim_instance() override {
    instance_.emplace(context().config.identifier, gtk::own_arguments(),
                      [this](const std::vector<std::string>& arguments) { on_second_instance(arguments); });
    return instance_->claimed();
  }
  std::expected<void, error> start_platform() override;
  std::expected<void, error> finish_platform() override;
  std::unique_ptr<native_window> make_window(const WindowConfig& config) override {
    return std::make_unique<gtk::window>(host_, config);
  }
  void post(std::function<void()> job) override;
  void end_loop(int code) override { gtk::end_loop(code); }

private:
  void receive(const std::string& label, JSCValue* message, WebKitScriptMessageReply* reply);
  void receive_raw(WebKitURISchemeRequest* request);
  void download_started(WebKitDownload* download);

  bool automation_;
  std::optional<gtk::single_instance> instance_;
  gtk::app_scheme_handler scheme_;
  object_ptr<WebKitWebContext> web_context_;
  object_ptr<GdkPixbuf> icon_;
  gtk::window_host host_;
};

// An idle source of default priority: later than the current turn, in the order of the posts.
void application::post(std::function<void()> job) {
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(job)),
      [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

void application::receive(const std::string& label, JSCValue* message, WebKitScriptMessageReply* reply) {
  // The bridge sends its call as one text; bytes and large texts come by the scheme's raw calls.
  if (!jsc_value_is_string(message)) return;
  char* text = jsc_value_to_string(message);
  ipc_message call = message_call(text);
  g_free(text);

  auto pending = released_on_main_thread(
      new pending_reply{decltype(pending_reply::reply){webkit_script_message_reply_ref(reply)},
                        gtk::retain(jsc_value_get_context(message))});
  invoke_responder responder{
      [pending](bool ok, const nlohmann::json& value) { pending_reply::answer(pending, ok, value); }};
  on_page_call(label, std::move(call), std::move(responder));
}

namespace {

// Answers a raw call's scheme request with the reply's text, or refuses it without one.
void finish_raw_call(WebKitURISchemeRequest* request, const std::optional<std::string>& text) {
  if (!text) {
    GError* refused = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED, "call refused");
    webkit_uri_scheme_request_finish_error(request, refused);
    g_error_free(refused);
    return;
  }
  auto* bytes = new std::string(*text);
  GBytes* body = g_bytes_new_with_free_func(
      bytes->data(), bytes->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, bytes);
  object_ptr<GInputStream> stream{g_memory_input_stream_new_from_bytes(body)};
  object_ptr<WebKitURISchemeResponse> response{
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(g_bytes_get_size(body)))};
  g_bytes_unref(body);
  webkit_uri_scheme_response_set_content_type(response.get(), "application/json");
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

} // namespace

void application::receive_raw(WebKitURISchemeRequest* request) {
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  auto header = [headers](std::string_view name) {
    const char* value = headers ? soup_message_headers_get_one(headers, std::string(name).c_str()) : nullptr;
    return std::string(value ? value : "");
  };
  // WebKit gives no length for a page's body: the bridge announces it.
  const std::string announced = header(raw_call_size_header);
  const std::size_t expected = raw_body_size_hint(announced);
  // A call dropped unanswered is refused.
  invoke_responder responder = raw_call_responder(
      [this](std::function<void()> job) { post(std::move(job)); },
      [request = std::make_shared<object_ptr<WebKitURISchemeRequest>>(gtk::retain(request)),
       expected](const std::optional<std::string>& text) {
        finish_raw_call(request->get(), text);
        release_after_call(expected);
      });
  // A raw call counts only from the window it names: its key is that window's own.
  const std::string label = header(raw_call_window_header);
  gtk::window* w = find_gtk(label);
  if (!w || w->view() != webkit_uri_scheme_request_get_web_view(request)) return;

  object_ptr<GInputStream> stream{webkit_uri_scheme_request_get_http_body(request)};
  auto read = [&stream](char* buffer, std::size_t room) -> std::optional<std::size_t> {
    if (!stream) return 0;
    const gssize n = g_input_stream_read(stream.get(), buffer, room, nullptr, nullptr);
    if (n < 0) return std::nullopt;
    return static_cast<std::size_t>(n);
  };
  if (raw_body_announced_too_large(announced)) {
    responder.reject(std::string(raw_body_too_large));
    return;
  }
  auto call = raw_call_from_body({header(raw_call_key_header), header(raw_call_command_header),
                                  header(raw_call_bytes_header), header(raw_call_body_header)},
                                 expected, read);
  if (!call) {
    if (call.error() == raw_body_failure::too_large) responder.reject(std::string(raw_body_too_large));
    return;
  }
  on_page_call(label, std::move(*call), std::move(responder));
}

// A download a page of the application starts goes into the Downloads folder under the cleaned
// name it suggests, numbered when that is taken, and is announced once it is complete; one from
// any other document is cancelled.
void application::download_started(WebKitDownload* download) {
  WebKitWebView* view = webkit_download_get_web_view(download);
  const char* page = view ? webkit_web_view_get_uri(view) : nullptr;
  if (!page || !in_app_origin(page)) {
    webkit_download_cancel(download);
    return;
  }
  g_signal_connect(download, "decide-destination",
                   G_CALLBACK(+[](WebKitDownload* d, gchar* suggested, gpointer) -> gboolean {
                     auto target = download_path(platform::downloads_folder(), suggested ? suggested : "");
                     if (target)
                       webkit_download_set_destination(d, target->c_str());
                     else
                       webkit_download_cancel(d);
                     return TRUE;
                   }),
                   nullptr);
  // "finished" follows "failed" too: only a download that did not fail is announced; the name of
  // either is free for the next download.
  g_signal_connect(download, "failed", G_CALLBACK(+[](WebKitDownload* d, GError*, gpointer) {
                     g_object_set_data(G_OBJECT(d), "zarim-failed", GINT_TO_POINTER(1));
                   }),
                   nullptr);
  g_signal_connect(
      download, "finished", G_CALLBACK(+[](WebKitDownload* d, gpointer self) {
        const char* saved = webkit_download_get_destination(d);
        if (saved) release_download_path(saved);
        if (g_object_get_data(G_OBJECT(d), "zarim-failed") || !saved) return;
        auto& app = *static_cast<application*>(self);
        (void)platform::show_notification(app, {app.context().config.product_name, download_notice(saved)});
      }),
      this);
}

std::expected<void, error> application::start_platform() {
  const AppContext& context = this->context();
  if (!gtk_init_check(nullptr, nullptr)) return std::unexpected(error{"cannot open the display"});
  g_set_prgname(context.config.identifier.c_str());
  g_set_application_name(context.config.product_name.c_str());

  web_context_ = object_ptr<WebKitWebContext>{webkit_web_context_new()};
  scheme_ = gtk::app_scheme_handler{&context, [this](WebKitURISchemeRequest* r) { receive_raw(r); }};
  gtk::register_app_scheme(web_context_.get(), scheme_);
  g_signal_connect(web_context_.get(), "download-started",
                   G_CALLBACK(+[](WebKitWebContext*, WebKitDownload* download, gpointer self) {
                     static_cast<application*>(self)->download_started(download);
                   }),
                   this);
  if (automation_) {
    webkit_web_context_set_automation_allowed(web_context_.get(), TRUE);
    g_signal_connect(web_context_.get(), "automation-started",
                     G_CALLBACK(+[](WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
                       g_signal_connect(
                           session, "create-web-view",
                           G_CALLBACK(+[](WebKitAutomationSession*, gpointer app) -> WebKitWebView* {
                             gtk::window* main = static_cast<application*>(app)->find_gtk("main");
                             return main ? main->view() : nullptr;
                           }),
                           self);
                     }),
                     this);
  }

  const WindowIcon& icon = context.default_window_icon;
  if (!icon.rgba.empty()) {
    GBytes* bytes = g_bytes_new_static(icon.rgba.data(), icon.rgba.size());
    icon_ = object_ptr<GdkPixbuf>{
        gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icon.width),
                                  static_cast<int>(icon.height), static_cast<int>(icon.width * 4))};
    g_bytes_unref(bytes);
  }

  host_ = gtk::window_host{
      web_context_.get(),
      automation_,
      [this](const std::string& label) { return bridge_script(invocation_key(label), label); },
      [this](const std::string& label, JSCValue* m, WebKitScriptMessageReply* r) { receive(label, m, r); },
      [this](const std::string& label, window_event_kind kind) { on_window_event(label, kind); },
      [this](const std::string& label, int width, int height) { on_resized(label, width, height); },
      [this](const std::string& label, const std::vector<std::filesystem::path>& paths, drop_point where) {
        on_files_dropped(label, paths, where);
      },
      [this](const std::string& uri) { return on_navigation(uri); },
      icon_.get(),
      context.config.product_name,
      cors_patterns(context.config.app.security.cors_exempt_origins),
  };
  return {};
}

// Reading the certificate loads the TLS library, some milliseconds that overlap the web
// processes' start once the windows are loading. It is still allowed before the loop runs, so
// before any page can reach the network.
std::expected<void, error> application::finish_platform() {
  const auto& trusted = context().backend_certificate;
  if (!trusted) return {};
  GError* raw = nullptr;
  object_ptr<GTlsCertificate> certificate{g_tls_certificate_new_from_pem(trusted->pem.c_str(), -1, &raw)};
  gtk::gerror_ptr failure{raw};
  if (!certificate)
    return std::unexpected(error{
        concat("the backend certificate cannot be read: ", failure ? failure.get()->message : "unreadable")});
  webkit_web_context_allow_tls_certificate_for_host(web_context_.get(), certificate.get(),
                                                    trusted->host.c_str());
  return {};
}

void application_deleter::operator()(application* app) const { delete app; }

namespace {
int loop_exit_code = 0;
} // namespace

GtkWindow* gtk::window_widget(app_handle& app, std::string_view label) {
  gtk::window* w = static_cast<application&>(app).find_gtk(label);
  return w ? w->widget() : nullptr;
}

void gtk::end_loop(int code) {
  loop_exit_code = code;
  gtk_main_quit();
}

#ifndef ZARIM_AUTOMATION
#define ZARIM_AUTOMATION 0
#endif

// Started from a desktop or a terminal, the reason on standard error is where it is read.
void show_start_failure(std::string_view, std::string_view) {}

std::expected<application_ptr, error> app_build(app_setup setup, AppContext context) {
  application_ptr app{new application(std::move(setup), std::move(context), ZARIM_AUTOMATION != 0)};
  if (auto started = app->start(); !started) return std::unexpected(started.error());
  return app;
}

void app_run(application_ptr app) {
  if (app->handed_over()) std::exit(0);
  gtk_main();
  std::exit(loop_exit_code);
}

} // namespace zarim::shell
