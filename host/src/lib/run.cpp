/*
 * Registers the plug-ins, shared state and handlers on a builder, then builds the context, creates
 * the application and runs it. The order matters: command and window handlers look up the
 * credential store, launcher and `Connector` in the managed state, so these are added before
 * `launch`. The context is built on a separate thread whose stack size is set here, and that
 * thread's outcome travels back through a job record on the caller's stack.
 */
#include "src/lib/run.hpp"

#include "config/app_context.hpp"
#include "config/embedded_assets.hpp"
#include "shell/app.hpp"
#include "shell/credential_store.hpp"
#include "shell/plugins.hpp"
#include "shell/process_launcher.hpp"
#include "shell/updater/plugin.hpp"
#include "src/lib/app_invoke_handler.hpp"
#include "src/lib/connector.hpp"
#include "src/lib/window_rule.hpp"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

namespace zarim {
namespace {

constexpr std::size_t context_stack_size = std::size_t{8} * 1024 * 1024;

[[noreturn]] void fail_start(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  shell::show_start_failure(config::product_name, message);
  std::exit(101);
}

// Shared by the two threads without a lock: the worker alone writes it until the join, and the
// caller reads it only afterwards. Its references stay valid because the caller waits.
struct context_job {
  const context_factory& build;
  const shell::AssetTable& assets;
  std::optional<shell::AppContext> result;
  std::string failure;
};

void* build_on_thread(void* data) {
  auto* job = static_cast<context_job*>(data);
  pthread_setname_np(pthread_self(), "app-context");
  // An exception leaving a thread's start function would end the process, so its text is kept for
  // the caller to report.
  try {
    job->result.emplace(job->build(job->assets));
  } catch (const std::exception& e) {
    job->failure = e.what();
  } catch (...) {
    job->failure = "unknown failure";
  }
  return nullptr;
}

shell::AppContext build_context_on_thread(const context_factory& build, const shell::AssetTable& assets) {
  context_job job{build, assets, std::nullopt, {}};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, context_stack_size);
  pthread_t thread;
  int rc = pthread_create(&thread, &attr, build_on_thread, &job);
  pthread_attr_destroy(&attr);
  // pthread functions return the error number instead of setting errno, hence `rc` goes to
  // strerror.
  if (rc != 0) fail_start(std::string("unable to create thread with 8MiB stack: ") + std::strerror(rc));
  pthread_join(thread, nullptr);
  // An empty result marks failure, even when the exception's text was empty.
  if (!job.result) fail_start(job.failure + "\nthe generated application context failed during creation");
  return std::move(*job.result);
}

} // namespace

void launch(shell::builder builder, const context_factory& build, const shell::AssetTable& assets) {
  shell::AppContext context = build_context_on_thread(build, assets);
  auto app = shell::app_build(std::move(builder).take(), std::move(context));
  if (!app) fail_start("failed to start application: " + app.error().message);
  shell::app_run(std::move(*app));
}

void run() {
  // The fs plug-in's paths grow with what the user picks in the dialogs or drops on a window.
  auto picked = std::make_shared<shell::fs_scope>();
  shell::builder builder;
  // The same scope object goes to the state, the dialog plug-in and the fs plug-in, so they share
  // one set of paths.
  builder.manage(picked);
  builder.add_plugin(shell::opener_plugin(shell::platform::open_uri, shell::platform::reveal_in_file_manager))
      .add_plugin(shell::notification_plugin())
      .add_plugin(shell::updater::make_updater_plugin())
      .add_plugin(shell::process_plugin())
      .add_plugin(shell::dialog_plugin(picked))
      .add_plugin(shell::fs_plugin(picked, shell::platform::downloads_folder))
      // No page may call the shell plug-in; the host starts the connector itself.
      .add_plugin(shell::plugin{.name = "shell", .commands = {}, .configure = {}});
  // The platform facilities the host commands stand on: the shell plug-in's sidecar launcher
  // and the credential store.
  builder.manage(shell::make_platform_process_launcher());
  builder.manage(shell::make_platform_credential_store());
  builder.manage(std::make_shared<Connector>());
  builder.invoke_handler(app_invoke_handler);
  builder.on_window_event(handle_window_event);
  launch(
      std::move(builder), [](const shell::AssetTable& assets) { return config::build_context(assets); },
      config::embedded_assets);
}

} // namespace zarim
