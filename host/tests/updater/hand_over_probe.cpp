// Stands in for the host at the end of an update: hands the program named by
// ZARIM_PROBE_INSTALLER over as a verified NSIS installer. Exits 0 when the hand-over ends the
// process, 3 when it returns.
#include "shell/updater/hand_over.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

int main() {
  const char* installer = std::getenv("ZARIM_PROBE_INSTALLER");
  if (!installer) return 2;
  std::ifstream in(installer, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  using namespace zarim::shell::updater;
  zarim::shell::error failed = hand_over({package_kind::nsis, "installer.exe", bytes.str()}, config{});
  std::fprintf(stderr, "%s\n", failed.message.c_str());
  return 3;
}
