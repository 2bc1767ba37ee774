#include "src/lib/connector.hpp"

#include <exception>
#include <utility>

namespace zarim {

// Holds the lock and marks it poisoned when the holder leaves by an exception.
class Connector::guard {
public:
  explicit guard(const Connector& owner) : owner_(owner), lock_(owner.lock_) {}
  ~guard() {
    if (std::uncaught_exceptions() > exceptions_) owner_.poisoned_ = true;
  }
  guard(const guard&) = delete;
  guard& operator=(const guard&) = delete;

private:
  const Connector& owner_;
  std::lock_guard<std::mutex> lock_;
  int exceptions_ = std::uncaught_exceptions();
};

void Connector::replace_child(std::unique_ptr<shell::child_process> next) {
  guard held(*this);
  // The successor is recorded first, so a failing kill can never lose it.
  auto previous = std::exchange(child_, std::move(next));
  if (previous) (void)previous->kill();
}

void Connector::clear_if_pid(std::uint32_t pid) {
  guard held(*this);
  if (child_ && child_->pid() == pid) child_.reset();
}

bool Connector::is_running() const {
  guard held(*this);
  return !poisoned_ && child_ != nullptr;
}

} // namespace zarim
