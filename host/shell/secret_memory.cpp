/*
 * Zeroes memory through volatile writes, which the optimiser must keep; size zero writes nothing.
 */
#include "shell/secret_memory.hpp"

namespace zarim::shell {

void wipe(void* data, std::size_t size) noexcept {
  auto* bytes = static_cast<volatile unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = 0;
}

} // namespace zarim::shell
