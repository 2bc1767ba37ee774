#pragma once

#include <optional>
#include <string>

namespace zarim::shell {

// A failure at a module edge: the text a page sees, and where useful the platform's own code.
struct error {
  std::string message;
  std::optional<long> platform_code = std::nullopt;
};

} // namespace zarim::shell
