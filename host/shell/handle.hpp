#pragma once

#include <utility>

namespace zarim::shell {

// Move-only owner of a platform handle: `Release` runs once, when the owner dies or is reset.
template <typename T, auto Release, T Null = T{}> class handle {
public:
  handle() = default;
  explicit handle(T value) noexcept : value_(value) {}
  handle(handle&& other) noexcept : value_(std::exchange(other.value_, Null)) {}
  handle& operator=(handle&& other) noexcept {
    if (this != &other) reset(std::exchange(other.value_, Null));
    return *this;
  }
  handle(const handle&) = delete;
  handle& operator=(const handle&) = delete;
  ~handle() { reset(); }

  T get() const noexcept { return value_; }
  explicit operator bool() const noexcept { return value_ != Null; }

  // Gives up ownership without releasing.
  T release() noexcept { return std::exchange(value_, Null); }

  void reset(T value = Null) noexcept {
    if (T old = std::exchange(value_, value); old != Null) Release(old);
  }

private:
  T value_ = Null;
};

} // namespace zarim::shell
