#include "parent_watch.hpp"
#include "settings.hpp"

#include <cstdio>

// The mail connector's host-facing side: it takes its settings from the environment and lives
// until the host kills it or, when asked to, until the host ends. The mail work itself belongs
// to the hosted service.
int main() {
  auto settings = pelu_connector::read_settings(pelu_connector::process_variable);
  if (!settings) {
    std::fprintf(stderr, "pelu-connector: %s\n", settings.error().c_str());
    return 2;
  }
  if (settings->exit_with_parent && !pelu_connector::end_with_parent()) {
    std::fputs("pelu-connector: the parent process has ended or cannot be followed\n", stderr);
    return 1;
  }
  pelu_connector::wait_until_ended();
}
