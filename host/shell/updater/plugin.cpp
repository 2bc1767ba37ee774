/*
 * Exposes the updater's methods to pages as plug-in commands. Commands, configuration and the
 * window handler share one holder that starts out empty; configure fills it, and the commands
 * dereference it without a test, so configure must have succeeded first. Each command copies what
 * it needs from the call, runs the method on a spawned task and answers through the copied
 * responder. The downloading commands also get a sink that forwards progress messages to a
 * callback in the calling page.
 */
#include "shell/updater/plugin.hpp"

#include "shell/app_handle.hpp"
#include "shell/command_args.hpp"
#include "shell/updater/updater.hpp"

#include <memory>

namespace zarim::shell::updater {
namespace {

// Set once, while the application is built, before any command can run.
using shared_updater = std::shared_ptr<std::unique_ptr<updater>>;

using plain_command = std::expected<nlohmann::json, error> (updater::*)(const nlohmann::json&,
                                                                        const std::string&);
using progress_command = std::expected<nlohmann::json, error> (updater::*)(const nlohmann::json&,
                                                                           const std::string&,
                                                                           const event_sink&);

// A copy of the JSON arguments for the task (the call does not outlive the command); null for bytes.
nlohmann::json task_args(const command_call& call) {
  const auto* args = std::get_if<nlohmann::json>(&call.payload);
  return args ? *args : nlohmann::json();
}

// The window label is passed as the page key under which the updater files its records, so ids
// handed to one window are not found from another.
plugin_command off_main_thread(const shared_updater& state, plain_command run) {
  return [state, run](app_handle& app, command_call& call) {
    app.spawn_call(call.responder,
                   [state, run, args = task_args(call), page = call.window_label,
                    responder = call.responder] { responder.answer(((**state).*run)(args, page)); });
  };
}

// The returned command keeps only the pointer `name`, so the text must outlive it; the callers
// pass string literals.
plugin_command with_progress(const shared_updater& state, progress_command run, const char* name) {
  return [state, run, name](app_handle& app, command_call& call) {
    // Read before spawning, so that a bad callback id rejects the call and no download starts.
    auto channel = command_args(call.payload, name).whole_number("onEvent");
    if (!channel) return call.responder.reject(channel.error());
    // `app` is held by reference and has to outlive each task that uses the sink.
    event_sink sink = [&app, page = call.window_label, channel = *channel](const nlohmann::json& message) {
      app.run_page_callback(page, channel, message);
    };
    app.spawn_call(call.responder,
                   [state, run, sink, args = task_args(call), page = call.window_label,
                    responder = call.responder] { responder.answer(((**state).*run)(args, page, sink)); });
  };
}

} // namespace

plugin make_updater_plugin() {
  auto state = std::make_shared<std::unique_ptr<updater>>();
  plugin p{.name = "updater",
           .commands = {},
           .configure = [state](const plugin_setup& setup) -> std::expected<void, error> {
             // The round trip through text gives read_config an nlohmann::json of its own.
             auto cfg = read_config(nlohmann::json::parse(setup.settings.dump()));
             if (!cfg) return std::unexpected(cfg.error());
             trust tls;
             if (const TrustedCertificate* backend = setup.backend_certificate)
               tls = {backend->pem, backend->host};
             *state = std::make_unique<updater>(std::move(*cfg), setup.package.version, this_platform(), tls);
             return {};
           },
           .on_window_event =
               [state](const window_event& event) {
                 // The holder is still empty if configure has not run or has failed, hence the
                 // second test.
                 if (event.kind == window_event_kind::destroyed && *state) (*state)->forget_page(event.label);
               }};
  p.commands["check"] = off_main_thread(state, &updater::check);
  p.commands["download"] = with_progress(state, &updater::download, "download");
  p.commands["install"] = off_main_thread(state, &updater::install);
  p.commands["download_and_install"] =
      with_progress(state, &updater::download_and_install, "download_and_install");
  return p;
}

} // namespace zarim::shell::updater
