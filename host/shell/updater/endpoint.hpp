#pragma once

#include <string>
#include <string_view>

namespace zarim::shell::updater {

struct placeholder_values {
  std::string current_version; // as the version text, unencoded
  std::string target;
  std::string arch;
  std::string bundle_type;
};

// The version text percent-encoded for controls, DEL, "+" and every non-ASCII byte.
std::string encode_version(std::string_view version);

// `text` with every byte but ASCII letters, digits and "-._~" percent-encoded.
std::string encode_component(std::string_view text);

// Replaces the eight placeholder forms wherever they occur: the percent-encoded forms first, then
// the plain ones, each in the order current_version, target, arch, bundle_type. The version is
// filled in with `encode_version`, the target with `encode_component`.
std::string fill_endpoint(std::string_view endpoint, const placeholder_values& values);

} // namespace zarim::shell::updater
