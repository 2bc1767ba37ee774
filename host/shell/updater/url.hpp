#pragma once

#include "shell/error.hpp"

#include <expected>
#include <string>
#include <string_view>

namespace zarim::shell::updater {

struct url {
  std::string text;   // the whole URL as the reader normalised it
  std::string scheme; // lower case
};

// Reads an absolute URL; the failure carries the URL reader's message.
std::expected<url, error> parse_url(std::string_view text);

} // namespace zarim::shell::updater
