#pragma once

#include "shell/error.hpp"
#include "shell/task_sequence.hpp"

#include <cstddef>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zarim::shell {

// Service name every entry is filed under.
inline constexpr char credential_service[] = "com.pelu.app";

// Most UTF-8 bytes a key may have, and most UTF-16 code units a value may have.
inline constexpr std::size_t credential_key_limit = 513;
inline constexpr std::size_t credential_value_limit = 1280;

// The name an entry is found by: the key, ".", the service name; nothing is escaped.
std::string credential_target_name(std::string_view key);

// Failure texts shared by every backend.
error credential_not_utf8();
error credential_access_failure(std::string_view detail);
error credential_platform_failure(std::string_view detail);
error credential_no_entry();

// Named texts in the user's platform credential store. The public entries check the limits,
// so no backend call is made for a key or value that is too long; the hooks talk to the store.
// A store call can block for a while, so the pages' calls run on the task pool through `calls`,
// one at a time and in the order they came; every call opens, uses and releases one entry and
// caches nothing.
class credential_store {
public:
  virtual ~credential_store() = default;

  // The order the pages' calls of this store run in.
  task_sequence& calls() { return calls_; }

  // The text stored under `key`, or nothing when there is no entry.
  std::expected<std::optional<std::string>, error> get(std::string_view key);
  // Stores `value` under `key`, replacing an earlier entry.
  std::expected<void, error> set(std::string_view key, std::string_view value);
  // Removes the entry of `key`; a missing entry is no failure.
  std::expected<void, error> remove(std::string_view key);

protected:
  virtual std::expected<std::optional<std::string>, error> read_entry(std::string_view key) = 0;
  virtual std::expected<void, error> write_entry(std::string_view key, std::string_view value) = 0;
  virtual std::expected<void, error> delete_entry(std::string_view key) = 0;

private:
  task_sequence calls_;
};

// The store of the platform this build is for.
std::shared_ptr<credential_store> make_platform_credential_store();

} // namespace zarim::shell
