#pragma once

#include "shell/error.hpp"

#include <compare>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace zarim::shell {

// A Semantic Versioning 2.0.0 version.
struct semver {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> pre;   // dot-separated pre-release identifiers
  std::vector<std::string> build; // dot-separated build-metadata identifiers

  // Normal form: "1.2.3-rc.1+build.5".
  std::string to_string() const;
  bool operator==(const semver&) const = default;
};

// Reads the strict 2.0.0 grammar: no leading zeros in numbers, no empty identifiers.
std::expected<semver, error> parse_semver(std::string_view text);

// SemVer precedence; when that ties, a version without build metadata sorts before one with it,
// and two build parts compare like pre-release identifiers.
std::strong_ordering compare(const semver& a, const semver& b);

} // namespace zarim::shell
