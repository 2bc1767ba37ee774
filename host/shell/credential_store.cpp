/*
 * Holds the backend-independent half of the credential store. get, set and remove first test the
 * key's length, set also the value's, and only then call read_entry, write_entry or delete_entry,
 * whose result goes back unchanged. The failure texts built here leave the platform code unset.
 */
#include "shell/credential_store.hpp"

#include "shell/utf.hpp"

#include <string>

namespace zarim::shell {
namespace {

error too_long(std::string_view attribute, std::size_t limit) {
  return {"Attribute '" + std::string(attribute) + "' is longer than platform limit of " +
              std::to_string(limit) + " chars",
          {}};
}

// Counts bytes, not characters: a key of 513 bytes passes and one of 514 fails.
std::expected<void, error> check_key(std::string_view key) {
  if (key.size() > credential_key_limit) return std::unexpected(too_long("user", credential_key_limit));
  return {};
}

} // namespace

std::string credential_target_name(std::string_view key) {
  std::string target(key);
  target += '.';
  target += credential_service;
  return target;
}

error credential_not_utf8() { return {"Data is not UTF-8 encoded", {}}; }

error credential_access_failure(std::string_view detail) {
  return {"Couldn't access platform secure storage: " + std::string(detail), {}};
}

error credential_platform_failure(std::string_view detail) {
  return {"Platform secure storage failure: " + std::string(detail), {}};
}

error credential_no_entry() { return {"No matching entry found in secure storage", {}}; }

std::expected<std::optional<std::string>, error> credential_store::get(std::string_view key) {
  if (auto checked = check_key(key); !checked) return std::unexpected(checked.error());
  return read_entry(key);
}

std::expected<void, error> credential_store::set(std::string_view key, std::string_view value) {
  if (auto checked = check_key(key); !checked) return checked;
  // The value is UTF-8 but is measured as it would be in UTF-16; the failure text doubles the
  // limit for two bytes a unit, so 1280 units reads as 2560.
  if (utf16_length(value) > credential_value_limit)
    return std::unexpected(too_long("password encoded as UTF-16", 2 * credential_value_limit));
  return write_entry(key, value);
}

std::expected<void, error> credential_store::remove(std::string_view key) {
  if (auto checked = check_key(key); !checked) return checked;
  return delete_entry(key);
}

} // namespace zarim::shell
