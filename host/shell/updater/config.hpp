#pragma once

#include "shell/error.hpp"

#include <nlohmann/json.hpp>

#include <expected>
#include <string>
#include <vector>

namespace zarim::shell::updater {

enum class install_mode {
  /// The installer shows its progress and asks nothing.
  passive,
  /// The installer shows nothing.
  quiet,
  /// The installer's basic interface.
  basic_ui,
};

// The plug-in configuration entry "updater".
struct config {
  std::vector<std::string> endpoints{}; // absolute https URLs, tried in order
  std::string pubkey{};                 // base64 of a minisign public-key file
  install_mode mode = install_mode::passive;
  std::vector<std::string> installer_args{};
};

// Reads the entry; a failure stops start-up with its message. Unknown keys are ignored.
std::expected<config, error> read_config(const nlohmann::json& entry);

} // namespace zarim::shell::updater
