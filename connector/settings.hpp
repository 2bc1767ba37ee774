#pragma once

#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pelu_connector {

// What the host hands the connector through its environment.
struct settings {
  std::string api_url;
  std::string worker_key;
  std::string label;
  bool exit_with_parent = false;
};

using variable_lookup = std::function<std::optional<std::string>(std::string_view name)>;

// Reads PELU_API_URL, PELU_WORKER_KEY, PELU_LABEL and PELU_EXIT_WITH_PARENT; a refusal says
// which is missing or that the API address is not https.
std::expected<settings, std::string> read_settings(const variable_lookup& lookup);

// The process's own environment.
std::optional<std::string> process_variable(std::string_view name);

} // namespace pelu_connector
