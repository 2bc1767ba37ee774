/*
 * Turns named variables into checked settings, or into a message about the first problem found.
 * The lookup is passed in, so the same checks run on the real environment through process_variable
 * or on any other source.
 */
#include "settings.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace pelu_connector {
namespace {

bool is_https_address(std::string_view url) {
  constexpr std::string_view scheme = "https://";
  if (url.size() <= scheme.size()) return false;
  // Only the address is lowered, as the scheme is already lower case; the cast keeps tolower
  // defined for negative chars.
  return std::ranges::equal(url.substr(0, scheme.size()), scheme,
                            [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

} // namespace

std::expected<settings, std::string> read_settings(const variable_lookup& lookup) {
  settings read;
  // The pointers lead into read, so the loop fills it directly. The order here decides which
  // missing variable is named first.
  const std::pair<std::string_view, std::string*> required[] = {
      {"PELU_API_URL", &read.api_url},
      {"PELU_WORKER_KEY", &read.worker_key},
      {"PELU_LABEL", &read.label},
  };
  for (auto [name, target] : required) {
    auto value = lookup(name);
    if (!value || value->empty()) return std::unexpected(std::string(name) + " is not set");
    *target = std::move(*value);
  }
  auto exit_with_parent = lookup("PELU_EXIT_WITH_PARENT");
  if (!exit_with_parent || exit_with_parent->empty())
    return std::unexpected(std::string("PELU_EXIT_WITH_PARENT is not set"));
  if (!is_https_address(read.api_url))
    return std::unexpected(std::string("PELU_API_URL is not an https address"));
  // Any other value, even "true", means false.
  read.exit_with_parent = *exit_with_parent == "1";
  return read;
}

// Keeps unset apart from empty. The name is copied because getenv needs a terminating NUL, which a
// view may lack.
std::optional<std::string> process_variable(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

} // namespace pelu_connector
