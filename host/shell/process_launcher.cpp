/*
 * Names a program that sits beside the running executable: "tool" with suffix ".exe" gives
 * tool.exe in the same directory, with no added variables yet.
 */
#include "shell/process_launcher.hpp"

namespace zarim::shell {

void child_command::env_set(std::string name, std::string value) {
  env.emplace_back(std::move(name), std::move(value));
}

std::expected<child_command, error> process_launcher::sidecar_command(std::string_view name) const {
  auto self = executable_path();
  if (!self) return std::unexpected(self.error());
  return child_command{self->parent_path() / (std::string(name) + std::string(program_suffix())), {}};
}

} // namespace zarim::shell
