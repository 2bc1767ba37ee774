#pragma once

#include "shell/error.hpp"
#include "shell/semver.hpp"
#include "shell/updater/rfc3339.hpp"

#include <nlohmann/json.hpp>

#include <expected>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zarim::shell::updater {

struct download {
  std::string url;
  std::string signature; // base64 of a minisign signature file
};

// What an update endpoint answers: one release.
struct release {
  semver version;
  std::optional<std::string> notes;
  std::optional<date_time> pub_date;
  // Either per-platform downloads, or one download for every platform.
  std::variant<std::map<std::string, download>, download> downloads;
};

// Reads the endpoint's JSON; the failure text says which field is missing or wrong.
std::expected<release, error> read_release(const nlohmann::json& answer);

// The download for the first of `keys` present; `page_target` means the page named the only key.
std::expected<download, error> select_download(const release& r, const std::vector<std::string>& keys,
                                               bool page_target);

} // namespace zarim::shell::updater
