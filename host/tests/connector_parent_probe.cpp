// Stands in for the host in the parent-death test: starts pelu-connector beside it as the host
// does, prints the connector's process id, then waits to be killed.
#include "shell/process_launcher.hpp"

#include <chrono>
#include <cstdio>
#include <thread>

int main() {
  auto launcher = zarim::shell::make_platform_process_launcher();
  auto command = launcher->sidecar_command("pelu-connector");
  if (!command) return 1;
  command->env_set("PELU_API_URL", "https://api.example.test");
  command->env_set("PELU_WORKER_KEY", "key");
  command->env_set("PELU_LABEL", "test desktop");
  command->env_set("PELU_EXIT_WITH_PARENT", "1");
  auto child = launcher->spawn(*command);
  if (!child) {
    std::fprintf(stderr, "%s\n", child.error().message.c_str());
    return 1;
  }
  std::printf("%u\n", static_cast<unsigned>(child->process->pid()));
  std::fflush(stdout);
  for (;;)
    std::this_thread::sleep_for(std::chrono::hours(1));
}
