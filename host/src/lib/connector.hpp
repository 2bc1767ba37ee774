#pragma once

#include "shell/process_launcher.hpp"

#include <cstdint>
#include <memory>
#include <mutex>

namespace zarim {

// The host's one shared state: at most one recorded connector child. Registered empty at
// start-up and kept for the whole run. Every operation holds the lock for its whole work; a
// holder that failed with the lock held poisons it.
class Connector {
public:
  // Records `next` (or nothing); a child recorded before is killed, whatever the outcome of the
  // kill, and released, which closes its standard input. Called on the main thread.
  void replace_child(std::unique_ptr<shell::child_process> next);

  // Releases the recorded child without killing it when its process id is `pid`. Called by the
  // exit watch on a task-pool thread.
  void clear_if_pid(std::uint32_t pid);

  // Whether a child is recorded (the record, not the process); false when the lock is poisoned.
  bool is_running() const;

private:
  class guard;
  mutable std::mutex lock_;
  mutable bool poisoned_ = false;
  std::unique_ptr<shell::child_process> child_;
};

} // namespace zarim
