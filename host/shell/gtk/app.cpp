#include "shell/app.hpp"

#include "shell/args.hpp"
#include "shell/dispatch.hpp"
#include "shell/event_bus.hpp"
#include "shell/gtk/app_internal.hpp"
#include "shell/gtk/bridge_script.hpp"
#include "shell/gtk/scheme.hpp"
#include "shell/gtk/window.hpp"
#include "shell/plugins.hpp"
#include "shell/task_pool.hpp"
#include "shell/text.hpp"

#include <map>
#include <set>

namespace zarim::shell {

using gtk::object_ptr;

// The answer channel of one page call: replies on the main thread, whoever answers.
struct pending_reply {
  handle<WebKitScriptMessageReply*, webkit_script_message_reply_unref> reply;
  object_ptr<JSCContext> context;

  static void answer(std::shared_ptr<pending_reply> self, bool ok, nlohmann::json value) {
    std::string text = nlohmann::json{{"ok", ok}, {ok ? "value" : "error", std::move(value)}}.dump();
    struct job {
      std::shared_ptr<pending_reply> self;
      std::string text;
    };
    g_main_context_invoke_full(
        nullptr, G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
          auto* j = static_cast<job*>(data);
          JSCValue* v = jsc_value_new_string(j->self->context.get(), j->text.c_str());
          webkit_script_message_reply_return_value(j->self->reply.get(), v);
          g_object_unref(v);
          return G_SOURCE_REMOVE;
        },
        new job{std::move(self), std::move(text)}, [](gpointer data) { delete static_cast<job*>(data); });
  }
};

class application final : public app_handle {
public:
  application(app_setup setup, AppContext context, bool automation);

  std::expected<void, error> start();

  state_registry& state() override { return setup_.state; }
  std::vector<std::string> webview_windows_snapshot() const override;
  std::expected<void, error> window_close_request(std::string_view label) override;
  void spawn(std::function<void()> task) override { pool_.spawn(std::move(task)); }
  void run_page_callback(std::string window_label, std::uint64_t callback, nlohmann::json payload) override;

  gtk::window* find(std::string_view label) const;

private:
  const plugin* find_plugin(std::string_view name) const {
    for (const plugin& p : plugins_) {
      if (p.name == name) return &p;
    }
    return nullptr;
  }
  gtk::window& target_of(const command_call& call, std::string_view command) const;
  std::expected<void, error> open_window(const WindowConfig& config);
  void receive(const std::string& label, JSCValue* message, WebKitScriptMessageReply* reply);
  // By value: the label may live in the window that is being destroyed.
  void window_event(std::string label, window_event_kind kind);
  void deliver(const event_delivery& d);
  std::vector<plugin> core_plugins();

  app_setup setup_;
  AppContext context_;
  bool automation_;
  std::string invocation_key_ = new_invocation_key();
  std::vector<plugin> plugins_;
  std::unique_ptr<dispatcher> dispatcher_;
  std::shared_ptr<event_bus> bus_ = std::make_shared<event_bus>();
  object_ptr<WebKitWebContext> web_context_;
  object_ptr<GdkPixbuf> icon_;
  gtk::window_host host_;
  std::map<std::string, std::unique_ptr<gtk::window>, std::less<>> windows_;
  // Destroyed windows, released on the next idle turn (they are still inside their destroy handler).
  std::vector<std::unique_ptr<gtk::window>> destroyed_;
  handle<guint, g_source_remove> release_destroyed_;
  task_pool pool_;
};

application::application(app_setup setup, AppContext context, bool automation)
    : setup_(std::move(setup)), context_(std::move(context)), automation_(automation) {}

std::vector<std::string> application::webview_windows_snapshot() const {
  std::vector<std::string> labels;
  for (const auto& [label, w] : windows_)
    labels.push_back(label);
  return labels;
}

std::expected<void, error> application::window_close_request(std::string_view label) {
  gtk::window* w = find(label);
  if (!w) return std::unexpected(error{concat("window not found: ", label)});
  gtk_window_close(w->widget());
  return {};
}

gtk::window* application::find(std::string_view label) const {
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second.get();
}

// Window commands act on the window named by `label`, or on the calling window.
gtk::window& application::target_of(const command_call& call, std::string_view command) const {
  std::string label = call.window_label;
  if (const auto* args = std::get_if<nlohmann::json>(&call.payload);
      args && args->is_object() && args->contains("label"))
    label = text_arg(call.payload, command, "label");
  gtk::window* w = find(label);
  if (!w) throw std::runtime_error(concat("window not found: ", label));
  return *w;
}

std::expected<void, error> application::open_window(const WindowConfig& config) {
  if (config.label.empty() ||
      config.label.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                     "0123456789-/:_") != std::string::npos)
    return std::unexpected(error{"Window labels may only include alphanumeric characters, `-`, `/`, `:` and "
                                 "`_`, and may not be empty."});
  if (find(config.label))
    return std::unexpected(error{concat("a window with label `", config.label, "` already exists")});
  windows_.emplace(config.label, std::make_unique<gtk::window>(host_, config));
  return {};
}

void application::receive(const std::string& label, JSCValue* message, WebKitScriptMessageReply* reply) {
  gtk::window* w = find(label);
  if (!w || !jsc_value_is_object(message)) return;
  auto text_property = [&](const char* name) {
    object_ptr<JSCValue> v{jsc_value_object_get_property(message, name)};
    if (!jsc_value_is_string(v.get())) return std::string();
    char* s = jsc_value_to_string(v.get());
    std::string out = s;
    g_free(s);
    return out;
  };
  ipc_message call{text_property("key"), text_property("cmd"), nlohmann::json()};
  object_ptr<JSCValue> args{jsc_value_object_get_property(message, "args")};
  if (jsc_value_is_typed_array(args.get())) {
    gsize length = 0;
    auto* data = static_cast<const char*>(jsc_value_typed_array_get_data(args.get(), &length));
    call.payload = raw_payload{std::string(data, length)};
  } else if (!jsc_value_is_undefined(args.get())) {
    char* json = jsc_value_to_json(args.get(), 0);
    call.payload = nlohmann::json::parse(json ? json : "null", nullptr, false);
    g_free(json);
  }

  // Whoever drops the last responder, the WebKit objects are released on the main thread.
  std::shared_ptr<pending_reply> pending{
      new pending_reply{decltype(pending_reply::reply){webkit_script_message_reply_ref(reply)},
                        gtk::retain(jsc_value_get_context(message))},
      [](pending_reply* p) {
        g_main_context_invoke_full(
            nullptr, G_PRIORITY_DEFAULT,
            [](gpointer data) -> gboolean {
              delete static_cast<pending_reply*>(data);
              return G_SOURCE_REMOVE;
            },
            p, nullptr);
      }};
  invoke_responder responder{
      [pending](bool ok, nlohmann::json value) { pending_reply::answer(pending, ok, std::move(value)); }};
  dispatcher_->dispatch(*this, std::move(call), caller{label, label, w->committed_uri()},
                        std::move(responder));
}

void application::window_event(std::string label, window_event_kind kind) {
  const shell::window_event event{label, kind};
  for (const auto& listener : setup_.window_listeners)
    listener(*this, event);
  for (const plugin& p : plugins_)
    if (p.on_window_event) p.on_window_event(event);
  if (kind != window_event_kind::destroyed) return;
  bus_->forget_window(label);
  if (!release_destroyed_)
    release_destroyed_.reset(g_idle_add(
        [](gpointer self) -> gboolean {
          auto* app = static_cast<application*>(self);
          app->destroyed_.clear();
          app->release_destroyed_.release();
          return G_SOURCE_REMOVE;
        },
        this));
  if (auto gone = windows_.extract(label)) destroyed_.push_back(std::move(gone.mapped()));
  for (const auto& d : bus_->emit(destroyed_event, {{"label", label}}))
    deliver(d);
  if (windows_.empty()) gtk::end_loop(0);
}

void application::run_page_callback(std::string window_label, std::uint64_t callback,
                                    nlohmann::json payload) {
  struct job {
    application* app;
    event_delivery delivery;
  };
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        auto* j = static_cast<job*>(data);
        j->app->deliver(j->delivery);
        return G_SOURCE_REMOVE;
      },
      new job{this, {std::move(window_label), callback, std::move(payload)}},
      [](gpointer data) { delete static_cast<job*>(data); });
}

void application::deliver(const event_delivery& d) {
  if (gtk::window* w = find(d.window_label))
    w->evaluate(concat("window.__ZARIM_IPC__ && window.__ZARIM_IPC__.runCallback(", d.handler, ", ",
                       d.message.dump(), ")"));
}

std::vector<plugin> application::core_plugins() {
  auto simple = [this](void (*act)(gtk::window&)) {
    return [this, act](app_handle&, command_call& call) {
      act(target_of(call, "window"));
      call.responder.resolve(nullptr);
    };
  };
  plugin window_plugin{.name = "window", .commands = {}, .configure = {}};
  auto& wc = window_plugin.commands;
  wc["minimize"] = simple([](gtk::window& w) { gtk_window_iconify(w.widget()); });
  wc["toggle_maximize"] = simple([](gtk::window& w) { w.toggle_maximize(); });
  wc["internal_toggle_maximize"] = simple([](gtk::window& w) {
    if (gtk_window_get_resizable(w.widget())) w.toggle_maximize();
  });
  wc["close"] = simple([](gtk::window& w) { gtk_window_close(w.widget()); });
  wc["set_focus"] = simple([](gtk::window& w) { gtk_window_present(w.widget()); });
  wc["start_dragging"] = simple([](gtk::window& w) { w.start_dragging(); });
  wc["is_maximized"] = [this](app_handle&, command_call& call) {
    call.responder.resolve(target_of(call, "is_maximized").maximized());
  };
  wc["set_title"] = [this](app_handle&, command_call& call) {
    std::string title = text_arg(call.payload, "set_title", "value");
    gtk_window_set_title(target_of(call, "set_title").widget(), title.c_str());
    call.responder.resolve(nullptr);
  };
  wc["get_all_windows"] = [this](app_handle&, command_call& call) {
    call.responder.resolve(webview_windows_snapshot());
  };

  plugin webview_plugin{.name = "webview", .commands = {}, .configure = {}};
  webview_plugin.commands["create_webview_window"] = [this](app_handle&, command_call& call) {
    auto config = window_config_from_json(required_arg(call.payload, "create_webview_window", "options"));
    if (!config) throw std::runtime_error(config.error().message);
    if (auto opened = open_window(*config); !opened) throw std::runtime_error(opened.error().message);
    call.responder.resolve(nullptr);
  };

  plugin app_plugin{.name = "app", .commands = {}, .configure = {}};
  auto constant = [](std::string value) {
    return [value](app_handle&, command_call& call) { call.responder.resolve(value); };
  };
  app_plugin.commands["version"] = constant(context_.config.version);
  app_plugin.commands["name"] = constant(context_.package_info.name);
  app_plugin.commands["identifier"] = constant(context_.config.identifier);

  std::vector<plugin> core;
  core.push_back(std::move(window_plugin));
  core.push_back(std::move(webview_plugin));
  core.push_back(make_event_plugin(bus_, [this](const event_delivery& d) { deliver(d); }));
  core.push_back(std::move(app_plugin));
  core.push_back(path_plugin(platform::downloads_folder));
  return core;
}

std::expected<void, error> application::start() {
  plugins_ = core_plugins();
  std::set<std::string, std::less<>> names;
  for (const plugin& p : plugins_)
    names.insert(p.name);
  for (plugin& p : setup_.plugins) {
    if (!names.insert(p.name).second)
      return std::unexpected(error{concat("plugin ", p.name, " registered twice")});
    if (p.configure) {
      static const nlohmann::ordered_json none;
      auto settings = context_.config.plugins.find(p.name);
      auto scope = context_.access.plugin_scopes.find(p.name);
      plugin_setup given{settings == context_.config.plugins.end() ? none : *settings,
                         scope == context_.access.plugin_scopes.end() ? nullptr : &scope->second,
                         context_.package_info};
      if (auto ok = p.configure(given); !ok)
        return std::unexpected(error{concat("plugin ", p.name, ": ", ok.error().message)});
    }
    plugins_.push_back(std::move(p));
  }
  setup_.plugins.clear();
  dispatcher_ = std::make_unique<dispatcher>(context_.access, invocation_key_, plugins_, setup_.on_invoke);

  if (!gtk_init_check(nullptr, nullptr)) return std::unexpected(error{"cannot open the display"});
  g_set_prgname(context_.config.identifier.c_str());
  g_set_application_name(context_.config.product_name.c_str());

  web_context_ = object_ptr<WebKitWebContext>{webkit_web_context_new()};
  gtk::register_app_scheme(web_context_.get(), context_);
  if (const auto& trusted = context_.backend_certificate) {
    GError* raw = nullptr;
    object_ptr<GTlsCertificate> certificate{g_tls_certificate_new_from_pem(trusted->pem.c_str(), -1, &raw)};
    if (!certificate) {
      std::string reason = raw ? raw->message : "unreadable";
      if (raw) g_error_free(raw);
      return std::unexpected(error{concat("the backend certificate cannot be read: ", reason)});
    }
    webkit_web_context_allow_tls_certificate_for_host(web_context_.get(), certificate.get(),
                                                      trusted->host.c_str());
  }
  if (automation_) {
    webkit_web_context_set_automation_allowed(web_context_.get(), TRUE);
    g_signal_connect(web_context_.get(), "automation-started",
                     G_CALLBACK(+[](WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
                       g_signal_connect(
                           session, "create-web-view",
                           G_CALLBACK(+[](WebKitAutomationSession*, gpointer app) -> WebKitWebView* {
                             gtk::window* main = static_cast<application*>(app)->find("main");
                             return main ? main->view() : nullptr;
                           }),
                           self);
                     }),
                     this);
  }

  const WindowIcon& icon = context_.default_window_icon;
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
      [this](const std::string& label) { return gtk::bridge_script(invocation_key_, label); },
      [this](const std::string& label, JSCValue* m, WebKitScriptMessageReply* r) { receive(label, m, r); },
      [this](const std::string& label, window_event_kind kind) { window_event(label, kind); },
      [this](const std::string& label, int width, int height) {
        window_event(label, window_event_kind::resized);
        for (const auto& d : bus_->emit_to(label, resize_event, {{"width", width}, {"height", height}}))
          deliver(d);
      },
      [this](const std::vector<std::filesystem::path>& paths) {
        // Dropped files and folders (with everything below them) join the fs plug-in's paths.
        if (auto scope = setup_.state.find<fs_scope>()) {
          for (const auto& p : paths) {
            if (std::filesystem::is_directory(p))
              scope->allow_directory(p, true);
            else
              scope->allow_file(p);
          }
        }
      },
      [this](const std::string& uri) {
        // The same test and the same message as the opener's own command.
        if (const plugin* opener = find_plugin("opener"); opener && opener->commands.contains("open_url")) {
          invoke_responder ignore{[](bool, nlohmann::json) {}};
          command_call call{nlohmann::json{{"url", uri}}, "", ignore};
          try {
            opener->commands.at("open_url")(*this, call);
          } catch (const std::exception&) {
          }
        }
      },
      icon_.get(),
  };

  for (const WindowConfig& config : context_.config.app.windows) {
    if (!config.create) continue;
    if (auto opened = open_window(config); !opened) return opened;
  }
  return {};
}

void application_deleter::operator()(application* app) const { delete app; }

namespace {
int loop_exit_code = 0;
} // namespace

GtkWindow* gtk::window_widget(app_handle& app, std::string_view label) {
  gtk::window* w = static_cast<application&>(app).find(label);
  return w ? w->widget() : nullptr;
}

void gtk::end_loop(int code) {
  loop_exit_code = code;
  gtk_main_quit();
}

#ifndef ZARIM_AUTOMATION
#define ZARIM_AUTOMATION 0
#endif

std::expected<application_ptr, error> app_build(app_setup setup, AppContext context) {
  application_ptr app{new application(std::move(setup), std::move(context), ZARIM_AUTOMATION != 0)};
  if (auto started = app->start(); !started) return std::unexpected(started.error());
  return app;
}

void app_run(application_ptr) {
  gtk_main();
  std::exit(loop_exit_code);
}

} // namespace zarim::shell
