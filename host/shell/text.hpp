#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace zarim::shell {

// Joins texts and whole numbers into one string (the standard library here has no std::format).
template <typename... Parts> std::string concat(const Parts&... parts) {
  std::string out;
  auto add = [&out](const auto& part) {
    using T = std::decay_t<decltype(part)>;
    if constexpr (std::integral<T> && !std::same_as<T, char> && !std::same_as<T, bool>)
      out += std::to_string(part);
    else
      out += std::string_view(part);
  };
  (add(parts), ...);
  return out;
}

} // namespace zarim::shell
