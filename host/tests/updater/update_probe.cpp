// Stands in for the host's updater at version 0.0.1: checks the endpoint in ZARIM_UPDATE_ENDPOINT
// with the key in ZARIM_UPDATE_PUBKEY, trusting the authority in ZARIM_TEST_CA, then downloads,
// verifies and installs what it finds as the page's download-and-install command does. The
// hand-over ends the process with 0; 3, with the failure on standard error, when the update stops.
#include "shell/updater/updater.hpp"

#include "win_support.hpp"

#include <cstdio>
#include <cstdlib>

int main() {
  const char* endpoint = std::getenv("ZARIM_UPDATE_ENDPOINT");
  const char* pubkey = std::getenv("ZARIM_UPDATE_PUBKEY");
  if (!endpoint || !pubkey) return 2;
  zarim::test::trusted_test_authority trusted;
  using namespace zarim::shell::updater;
  updater probe{config{{endpoint}, pubkey}, *zarim::shell::parse_semver("0.0.1"),
                platform{"windows", "x86_64", installer_kind::nsis}};
  auto update = probe.check(nlohmann::json::object(), "main");
  if (!update || !update->is_object()) {
    std::fprintf(stderr, "no update: %s\n", update ? update->dump().c_str() : update.error().message.c_str());
    return 3;
  }
  auto installed =
      probe.download_and_install({{"rid", update->at("rid")}}, "main", [](const nlohmann::json&) {});
  std::fprintf(stderr, "%s\n", installed ? "the install returned" : installed.error().message.c_str());
  return 3;
}
