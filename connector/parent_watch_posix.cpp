#include "parent_watch.hpp"

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace pelu_connector {

bool end_with_parent() {
  const pid_t parent = getppid();
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) return false;
  // A parent that ended before the signal was armed has already handed us to another.
  return getppid() == parent;
}

void wait_until_ended() {
  for (;;)
    pause();
}

} // namespace pelu_connector
