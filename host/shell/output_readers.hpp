#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace zarim::shell {

// The output readers of one child that have not reached the end of their pipe. Once the process
// has ended, its waiter lets them drain what is left before it reports the end, but only for a
// moment: a pipe held open by another process (a grandchild, a console host) never ends, and
// the end of the child must still be reported.
class output_readers : public std::enable_shared_from_this<output_readers> {
public:
  static constexpr std::chrono::milliseconds drain_time{500};

  // Runs `read` (one pipe to its end) on a thread of its own, counted until it returns.
  template <typename Read> void start(Read read) {
    {
      std::lock_guard guard(lock_);
      ++running_;
    }
    std::thread([self = shared_from_this(), read = std::move(read)]() mutable {
      read();
      std::lock_guard guard(self->lock_);
      --self->running_;
      self->changed_.notify_all();
    }).detach();
  }

  // Waits until every reader is done, or `drain_time` has passed.
  void wait_for_drain() {
    std::unique_lock guard(lock_);
    changed_.wait_for(guard, drain_time, [&] { return running_ == 0; });
  }

private:
  std::mutex lock_;
  std::condition_variable changed_;
  int running_ = 0;
};

} // namespace zarim::shell
