#pragma once

#include <cstddef>
#include <vector>

namespace zarim::shell {

// Overwrites `size` bytes at `data` with zeros in a way the compiler may not drop.
void wipe(void* data, std::size_t size) noexcept;

// Allocator that zeroes every block before it goes back to the heap, so a container of secret
// text leaves no copy behind, neither on growth nor on destruction.
template <typename T> struct zeroing_allocator {
  using value_type = T;
  zeroing_allocator() = default;
  template <typename U> zeroing_allocator(const zeroing_allocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return std::allocator<T>{}.allocate(n); }
  void deallocate(T* p, std::size_t n) noexcept {
    wipe(p, n * sizeof(T));
    std::allocator<T>{}.deallocate(p, n);
  }
  template <typename U> bool operator==(const zeroing_allocator<U>&) const noexcept { return true; }
};

using secret_u16 = std::vector<char16_t, zeroing_allocator<char16_t>>;

} // namespace zarim::shell
