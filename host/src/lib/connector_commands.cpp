/*
 * Launches the connector with its settings passed as environment variables, and keeps the
 * `Connector` record in step with the process. Each successful start also spawns a watch that
 * drains that child's events and clears the record when the child ends. A `Connector` and a
 * process launcher must be in the app's state first.
 */
#include "src/lib/connector_commands.hpp"

#include "src/lib/connector.hpp"

#include <memory>

namespace zarim {
namespace {

Connector& connector_of(shell::app_handle& app) { return *app.state().find<Connector>(); }

} // namespace

std::expected<void, shell::error> start_connector(shell::app_handle& app, std::string_view api_url,
                                                  std::string_view key, std::string_view device) {
  auto launcher = app.state().find<shell::process_launcher>();
  auto command = launcher->sidecar_command(connector_program);
  if (!command) return std::unexpected(command.error());
  command->env_set("PELU_API_URL", std::string(api_url));
  command->env_set("PELU_WORKER_KEY", std::string(key));
  command->env_set("PELU_LABEL", std::string(device));
  command->env_set("PELU_EXIT_WITH_PARENT", "1");

  auto started = launcher->spawn(*command);
  if (!started) return std::unexpected(started.error());
  // Read now, because the process handle is moved into the record on the next line.
  const std::uint32_t pid = started->process->pid();
  connector_of(app).replace_child(std::move(started->process));
  auto events = std::make_shared<shell::child_event_receiver>(std::move(started->events));
  app.spawn([events, &app, pid] { watch_connector_exit(std::move(*events), app, pid); });
  return {};
}

void stop_connector(shell::app_handle& app) { connector_of(app).replace_child(nullptr); }

bool connector_running(shell::app_handle& app) { return connector_of(app).is_running(); }

void watch_connector_exit(shell::child_event_receiver events, shell::app_handle& app, std::uint32_t pid) {
  while (auto event = events.recv()) {
    if (event->what == shell::child_event::kind::terminated) {
      // Clearing by pid matters after a restart: the old child's watch may report late, and must
      // not drop the successor.
      connector_of(app).clear_if_pid(pid);
      return;
    }
  }
}

} // namespace zarim
