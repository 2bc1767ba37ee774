/*
 * Turns a key into three 32-bit hashes, one of which picks the displacement pair that combines the
 * other two into a table slot.
 */
#include "shell/assets.hpp"

namespace zarim::shell {
namespace {

std::uint64_t mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

} // namespace

key_hashes hash_key_bytes(std::string_view key, std::uint64_t hash_key) {
  std::uint64_t h = 0xcbf29ce484222325ULL ^ mix(hash_key);
  for (unsigned char c : key)
    h = (h ^ c) * 0x100000001b3ULL;
  std::uint64_t a = mix(h);
  std::uint64_t b = mix(a ^ hash_key);
  return {static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b)};
}

std::size_t perfect_slot(const key_hashes& h, std::span<const Displacement> displacements,
                         std::size_t slots) {
  // Neither `displacements` nor `slots` may be empty or zero, as both are divisors.
  const Displacement& d = displacements[h.g % displacements.size()];
  // With d = {2, 3}, f1 = 5, f2 = 4: 3 + 10 + 4 = 17, slot 7 of 10.
  std::uint64_t index = std::uint64_t{d.second} + std::uint64_t{h.f1} * d.first + h.f2;
  return static_cast<std::size_t>(index % slots);
}

} // namespace zarim::shell
