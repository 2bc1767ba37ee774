#pragma once

#include "shell/child_events.hpp"
#include "shell/error.hpp"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarim::shell {

// How to start a child: a program without arguments, in the host's working directory, with
// the host's environment plus `env` (set in order, each replacing an inherited one).
struct child_command {
  std::filesystem::path program;
  std::vector<std::pair<std::string, std::string>> env;

  // Adds one variable to `env`.
  void env_set(std::string name, std::string value);
};

// The host's side of a started child: its process (shared with the launcher's waiter) and the
// write end of its standard-input pipe, which closes when this object is released.
class child_process {
public:
  virtual ~child_process() = default;

  // The process id, fixed for the child's whole life.
  virtual std::uint32_t pid() const = 0;
  // Ends the process at once; a process that has already ended counts as killed.
  virtual std::expected<void, error> kill() = 0;
};

struct spawned_child {
  std::unique_ptr<child_process> process;
  child_event_receiver events;
};

// Starts children with all three standard streams on pipes and no console window. The
// launcher's own threads read the child's output into the event channel and report its end;
// they never block on a slow receiver beyond the one-event channel.
class process_launcher {
public:
  virtual ~process_launcher() = default;

  // The command for the program `name` in the directory of the running executable.
  std::expected<child_command, error> sidecar_command(std::string_view name) const;

  // Starts `command`; a failed start gives the operating system's description of the error.
  virtual std::expected<spawned_child, error> spawn(const child_command& command) = 0;

protected:
  // The running executable's own path.
  virtual std::expected<std::filesystem::path, error> executable_path() const = 0;
  // What the platform appends to a program name (".exe" on Windows).
  virtual std::string_view program_suffix() const = 0;
};

// The launcher of the platform this build is for.
std::shared_ptr<process_launcher> make_platform_process_launcher();

} // namespace zarim::shell
