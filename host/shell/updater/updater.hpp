#pragma once

#include "shell/command_args.hpp"
#include "shell/error.hpp"
#include "shell/semver.hpp"
#include "shell/updater/config.hpp"
#include "shell/updater/http.hpp"
#include "shell/updater/platform.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace zarim::shell::updater {

// Sends one progress message to the page's channel.
using event_sink = std::function<void(const nlohmann::json& message)>;

// The updater's four page commands. Each runs on a task thread, several at once; pending updates
// and downloaded bytes are kept per page (its window label) under ids until the page is gone.
class updater {
public:
  updater(config cfg, semver current, platform here, trust tls = {});

  // Asks the endpoints in order; null when there is no newer release, else the update answer.
  std::expected<nlohmann::json, error> check(const nlohmann::json& args, const std::string& page);

  // Downloads and verifies a pending update; answers the id of the kept bytes.
  std::expected<nlohmann::json, error> download(const nlohmann::json& args, const std::string& page,
                                                const event_sink& on_event);

  // Hands kept bytes to the installer; returns only when that fails.
  std::expected<nlohmann::json, error> install(const nlohmann::json& args, const std::string& page);

  // Both of the above without keeping the bytes.
  std::expected<nlohmann::json, error>
  download_and_install(const nlohmann::json& args, const std::string& page, const event_sink& on_event);

  // Drops what is kept for a page; called when its window is destroyed.
  void forget_page(const std::string& page);

private:
  struct pending_update {
    std::string url;
    std::string signature;
    header_list headers;
    std::optional<std::chrono::milliseconds> timeout;
    std::optional<std::string> proxy;
  };

  std::expected<std::string, error> fetch(const command_args& args, const std::string& page,
                                          const event_sink& on_event);
  std::expected<pending_update, error> find_update(const std::string& page, std::uint64_t rid) const;
  std::uint64_t keep_update(const std::string& page, pending_update update);

  const config config_;
  const semver current_;
  const platform here_;
  const trust tls_;

  mutable std::mutex mutex_; // guards the fields below
  std::uint64_t next_id_ = 1;
  std::map<std::string, std::map<std::uint64_t, pending_update>> updates_;
  std::map<std::string, std::map<std::uint64_t, std::string>> downloads_;
};

} // namespace zarim::shell::updater
