/*
 * Runs the application's windows and the calls and events that pass between them and the host.
 * start() sets up the plug-ins, the dispatcher and the windows in that order; afterwards the
 * backend reports page calls and window changes, which end in dispatcher_ or in scripts that
 * deliver() evaluates in a page. The windows are touched on the main thread, so work done on the
 * pool comes back through post(). windows_ decides what exists: a label not found there gets no
 * call run and no event delivered.
 */
#include "shell/application_base.hpp"

#include "shell/command_args.hpp"
#include "shell/fs_scope.hpp"
#include "shell/navigation.hpp"
#include "shell/text.hpp"
#include "shell/utf.hpp"

#include <cstdio>
#include <exception>
#include <set>

namespace zarim::shell {

// Only stores its arguments. The set-up waits for start() because a virtual hook called from this
// constructor would not reach the derived backend.
application_base::application_base(app_setup setup, AppContext context, downloads_fn downloads)
    : setup_(std::move(setup)), context_(std::move(context)), downloads_(std::move(downloads)) {}

application_base::~application_base() = default;

// With both containers empty, find() answers null for every label, so a delivery still to come is
// dropped.
void application_base::release_windows() {
  destroyed_.clear();
  windows_.clear();
}

std::expected<void, error> application_base::start() {
  // Handing over counts as success, so the caller must ask handed_over() before it goes on: on
  // this path no plug-in is configured and dispatcher_ stays null.
  if (!claim_instance()) {
    handed_over_ = true;
    return {};
  }
  // The core names enter the set first, so an added plug-in called "window" or "event" is refused
  // instead of shadowing the core one.
  plugins_ = core_plugins();
  std::set<std::string, std::less<>> names;
  for (const plugin& p : plugins_)
    names.insert(p.name);
  for (plugin& p : setup_.plugins) {
    // Tested before configure runs, so a repeated plug-in is never configured; the ones ahead of
    // it already are.
    if (!names.insert(p.name).second)
      return std::unexpected(error{concat("plugin ", p.name, " registered twice")});
    if (p.configure) {
      // A plug-in without a settings section is configured with a null JSON value, and one without
      // a scope gets a null pointer. The certificate pointer is null as well when none was built
      // in.
      static const nlohmann::ordered_json none;
      auto settings = context_.config.plugins.find(p.name);
      auto scope = context_.access.plugin_scopes.find(p.name);
      plugin_setup given{settings == context_.config.plugins.end() ? none : *settings,
                         scope == context_.access.plugin_scopes.end() ? nullptr : &scope->second,
                         context_.package_info,
                         context_.backend_certificate ? &*context_.backend_certificate : nullptr};
      if (auto ok = p.configure(given); !ok)
        return std::unexpected(error{concat("plugin ", p.name, ": ", ok.error().message)});
    }
    plugins_.push_back(std::move(p));
  }
  // The entries were moved into plugins_ and hold nothing of use any more.
  setup_.plugins.clear();
  // Must exist before the first window opens, because on_page_call goes through dispatcher_
  // without testing it for null.
  dispatcher_ = std::make_unique<dispatcher>(context_.access, plugins_, setup_.on_invoke);

  if (auto started = start_platform(); !started) return started;
  for (const WindowConfig& config : context_.config.app.windows) {
    // A record with create unset stays in the configuration but opens no window here.
    if (!config.create) continue;
    if (auto opened = open_window(config); !opened) return opened;
  }
  return finish_platform();
}

// Returns copies in label order, so the caller may open or close windows while it walks the list.
std::vector<std::string> application_base::webview_windows_snapshot() const {
  std::vector<std::string> labels;
  labels.reserve(windows_.size());
  for (const auto& [label, w] : windows_)
    labels.push_back(label);
  return labels;
}

std::expected<void, error> application_base::window_close_request(std::string_view label) {
  native_window* w = find(label);
  if (!w) return std::unexpected(error{concat("window not found: ", label)});
  // Success means that the request was sent. The window stays in windows_, and its label stays
  // taken, until its destroyed event arrives.
  w->close();
  return {};
}

// The window remains owned by windows_. Do not keep the pointer across turns of the loop: after
// the destroyed event the window is released.
native_window* application_base::find(std::string_view label) const {
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second.get();
}

std::expected<void, error> application_base::open_window(const WindowConfig& config) {
  if (config.label.empty() ||
      config.label.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                     "0123456789-/:_") != std::string::npos)
    return std::unexpected(error{"Window labels may only include alphanumeric characters, `-`, `/`, `:` and "
                                 "`_`, and may not be empty."});
  // A label becomes free again once on_window_event has taken its destroyed window out of the map.
  if (find(config.label))
    return std::unexpected(error{concat("a window with label `", config.label, "` already exists")});
  // The key exists before the window: the backend writes it into the window's bridge script.
  invocation_keys_.insert_or_assign(config.label, new_invocation_key());
  windows_.emplace(config.label, make_window(config));
  return {};
}

// The static empty string gives the returned reference something to refer to when the label is
// unknown.
const std::string& application_base::invocation_key(std::string_view label) const {
  static const std::string none;
  auto it = invocation_keys_.find(label);
  return it == invocation_keys_.end() ? none : it->second;
}

// Small calls go straight to calls_, large texts take a detour over the pool; both meet in the
// same per-window order before they reach the dispatcher.
void application_base::on_page_call(const std::string& label, ipc_message message,
                                    invoke_responder responder) {
  native_window* w = find(label);
  if (!w) return;
  // The bridge is injected into the application's own documents only; a message from any other
  // committed document did not come through it.
  if (origin_of_page(w->committed_uri()).where != CallOrigin::kind::local) return;
  caller from{label, label, w->committed_uri(), invocation_key(label)};
  const auto* text = std::get_if<json_text>(&message.payload);
  if (!text || text->text.size() < read_aside_from) {
    calls_.run(label, [this, message = std::move(message), from = std::move(from),
                       responder = std::move(responder)]() mutable {
      dispatcher_->dispatch(*this, std::move(message), from, std::move(responder));
    });
    return;
  }
  // A large text is read on the pool; the call then runs on the main thread in its turn.
  const std::uint64_t ticket = calls_.reserve(label);
  spawn([this, ticket, message = std::move(message), from = std::move(from),
         responder = std::move(responder)]() mutable {
    message.payload = std::get<nlohmann::json>(read_arguments(std::move(message.payload)));
    // The pool only reads the arguments. Dispatching there would let command handlers touch
    // windows off the main thread.
    post([this, ticket, message = std::move(message), from = std::move(from),
          responder = std::move(responder)]() mutable {
      // Copied out first because the capture below moves from, and the order in which the
      // arguments of ready() are evaluated is not fixed.
      const std::string label = from.window_label;
      calls_.ready(label, ticket,
                   [this, message = std::move(message), from = std::move(from),
                    responder = std::move(responder)]() mutable {
                     dispatcher_->dispatch(*this, std::move(message), from, std::move(responder));
                   });
    });
  });
}

void application_base::on_window_event(std::string label, window_event_kind kind) {
  const window_event event{label, kind};
  // Listeners and plug-ins hear of every kind of event while the window is still in windows_, so
  // find() still answers for a window being destroyed.
  for (const auto& listener : setup_.window_listeners)
    listener(*this, event);
  for (const plugin& p : plugins_)
    if (p.on_window_event) p.on_window_event(event);
  if (kind != window_event_kind::destroyed) return;
  // Comes before the emit below, so that the destroyed window's own listeners are not among the
  // deliveries.
  bus_->forget_window(label);
  invocation_keys_.erase(label);
  if (auto gone = windows_.extract(label)) {
    // One posted clear serves all windows destroyed before it runs: if two go in the same turn,
    // the first posts, the second finds the list filled, and both are released together.
    if (destroyed_.empty()) post([this] { destroyed_.clear(); });
    destroyed_.push_back(std::move(gone.mapped()));
  }
  for (const auto& d : bus_->emit(destroyed_event, {{"label", label}}))
    deliver(d);
  // Tested last, after the listeners have run: if one of them opened another window, the loop goes
  // on.
  if (windows_.empty()) end_loop(0);
}

void application_base::on_second_instance(const std::vector<std::string>&) {
  native_window* w = find("main");
  // The first window is the first by label, not by age: with "msg-2" and "panel-1" open, "msg-2"
  // comes forward. With no window at all nothing happens.
  if (!w && !windows_.empty()) w = windows_.begin()->second.get();
  if (w) w->focus();
}

// Host listeners and plug-ins hear of the change before the page does.
void application_base::on_resized(const std::string& label, int width, int height) {
  on_window_event(label, window_event_kind::resized);
  emit_to_window(label, resize_event, {{"width", width}, {"height", height}});
}

void application_base::emit_to_window(const std::string& label, std::string_view event,
                                      nlohmann::json payload) {
  for (const auto& d : bus_->emit_to(label, event, std::move(payload)))
    deliver(d);
}

void application_base::on_files_dropped(const std::string& label,
                                        const std::vector<std::filesystem::path>& paths, drop_point where) {
  // Without a registered fs_scope the paths are not added to any scope, but the page still gets
  // the drop event.
  if (auto scope = setup_.state.find<fs_scope>()) scope->allow_dropped(paths);
  nlohmann::json names = nlohmann::json::array();
  for (const auto& path : paths)
    names.push_back(path_utf8(path));
  const nlohmann::json payload{{"paths", std::move(names)}, {"position", {{"x", where.x}, {"y", where.y}}}};
  emit_to_window(label, drop_event, payload);
}

// If there is no opener plug-in, or it has no open_url command, the link is dropped without a
// message.
void application_base::on_outside_link(const std::string& uri) {
  const plugin* opener = find_plugin("opener");
  if (!opener) return;
  auto open_url = opener->commands.find("open_url");
  if (open_url == opener->commands.end()) return;
  // Nobody waits for the answer: a refused or failed open leaves the page as it is.
  command_call call{nlohmann::json{{"url", uri}}, "", invoke_responder{[](bool, const nlohmann::json&) {}}};
  // The handler is called directly, so what it throws has to be caught here; otherwise it would
  // pass through on_navigation into the backend that called it.
  try {
    open_url->second(*this, call);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "an outside link could not be opened: %s\n", e.what());
  }
}

bool application_base::on_navigation(const std::string& uri) {
  switch (navigation_for(uri)) {
  case navigation::stay:
    return true;
  // The address goes to the opener and the frame still does not load it.
  case navigation::outside:
    on_outside_link(uri);
    return false;
  case navigation::refuse:
    return false;
  }
  // Reached only by a value outside the named cases, which is refused too.
  return false;
}

// Posts even when called on the main thread, which keeps callbacks in the order of the calls. The
// window is looked up when the job runs, so one destroyed in between drops it.
void application_base::run_page_callback(std::string window_label, std::uint64_t callback,
                                         nlohmann::json payload) {
  post([this, d = event_delivery{std::move(window_label), callback, std::move(payload)}] { deliver(d); });
}

void application_base::deliver(const event_delivery& d) {
  // The script tests for the bridge object first, so in a document without it the expression does
  // nothing instead of throwing.
  if (native_window* w = find(d.window_label))
    w->evaluate(concat("window.__ZARIM_IPC__ && window.__ZARIM_IPC__.runCallback(", d.handler, ", ",
                       page_json(d.message), ")"));
}

// The pointer leads into plugins_ and would dangle if the vector grew; start() fills it before any
// window opens.
const plugin* application_base::find_plugin(std::string_view name) const {
  for (const plugin& p : plugins_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// Window commands act on the window named by `label`, or on the calling window.
std::expected<native_window*, error> application_base::target_of(const command_call& call,
                                                                 std::string_view command) const {
  auto named = command_args(call.payload, command).optional_text("label");
  if (!named) return std::unexpected(std::move(named.error()));
  // Only a missing label falls back to the calling window. One that names no open window is an
  // error, so a command never acts on a window the page did not mean.
  const std::string label(named->value_or(call.window_label));
  native_window* w = find(label);
  if (!w) return std::unexpected(error{concat("window not found: ", label)});
  return w;
}

std::vector<plugin> application_base::core_plugins() {
  // A window command that answers null after acting on its target.
  auto acting = [this](const char* name, void (*act)(native_window&)) {
    // The handler keeps the bare name pointer, so pass a string literal. act is a plain function
    // pointer, which only a lambda without captures converts to.
    return [this, name, act](app_handle&, command_call& call) {
      auto target = target_of(call, name);
      if (!target) return call.responder.reject(target.error());
      act(**target);
      call.responder.resolve(nullptr);
    };
  };
  plugin window_plugin{.name = "window", .commands = {}, .configure = {}};
  auto& wc = window_plugin.commands;
  wc["minimize"] = acting("minimize", [](native_window& w) { w.minimize(); });
  wc["toggle_maximize"] = acting("toggle_maximize", [](native_window& w) { w.toggle_maximize(); });
  wc["internal_toggle_maximize"] = acting("internal_toggle_maximize", [](native_window& w) {
    // On a window that cannot be resized this does nothing, and the call is still answered with
    // null.
    if (w.resizable()) w.toggle_maximize();
  });
  wc["close"] = acting("close", [](native_window& w) { w.close(); });
  wc["set_focus"] = acting("set_focus", [](native_window& w) { w.focus(); });
  wc["start_dragging"] = acting("start_dragging", [](native_window& w) { w.start_dragging(); });
  wc["is_maximized"] = [this](app_handle&, command_call& call) {
    auto target = target_of(call, "is_maximized");
    if (!target) return call.responder.reject(target.error());
    call.responder.resolve((*target)->maximized());
  };
  wc["set_title"] = [this](app_handle&, command_call& call) {
    // The value is read before the target is looked up, so when both are wrong the page hears
    // about the value.
    auto title = command_args(call.payload, "set_title").text("value");
    if (!title) return call.responder.reject(title.error());
    auto target = target_of(call, "set_title");
    if (!target) return call.responder.reject(target.error());
    (*target)->set_title(std::string(*title));
    call.responder.resolve(nullptr);
  };
  wc["get_all_windows"] = [this](app_handle&, command_call& call) {
    call.responder.resolve(webview_windows_snapshot());
  };

  plugin webview_plugin{.name = "webview", .commands = {}, .configure = {}};
  webview_plugin.commands["create_webview_window"] = [this](app_handle&, command_call& call) {
    auto options = command_args(call.payload, "create_webview_window").value("options");
    if (!options) return call.responder.reject(options.error());
    auto config = window_config_from_json(**options);
    if (!config) return call.responder.reject(config.error());
    // Goes through the same open_window as the configured windows, so a malformed or taken label
    // rejects the call with that message.
    if (auto opened = open_window(*config); !opened) return call.responder.reject(opened.error());
    call.responder.resolve(nullptr);
  };

  plugin app_plugin{.name = "app", .commands = {}, .configure = {}};
  auto constant = [](const std::string& value) {
    // Each handler holds its own copy of the text, taken while start() runs.
    return [value](app_handle&, command_call& call) { call.responder.resolve(value); };
  };
  app_plugin.commands["version"] = constant(context_.config.version);
  app_plugin.commands["name"] = constant(context_.package_info.name);
  app_plugin.commands["identifier"] = constant(context_.config.identifier);

  std::vector<plugin> core;
  core.push_back(std::move(window_plugin));
  core.push_back(std::move(webview_plugin));
  // The event plug-in shares bus_ with this class, so a page's listeners also hear what the shell
  // itself emits, and both kinds of event leave through deliver().
  core.push_back(make_event_plugin(bus_, [this](const event_delivery& d) { deliver(d); }));
  core.push_back(std::move(app_plugin));
  core.push_back(path_plugin(downloads_));
  return core;
}

} // namespace zarim::shell
