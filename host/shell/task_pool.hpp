#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zarim::shell {

// Worker threads for background tasks, started on the first `spawn` and added whenever every
// worker is busy, so a task that blocks for long never holds up the next. Tasks still queued
// when the pool dies are dropped; running ones are waited for. What a task throws is reported on
// the standard error and ends that task alone.
class task_pool {
public:
  task_pool() = default;
  task_pool(const task_pool&) = delete;
  task_pool& operator=(const task_pool&) = delete;
  ~task_pool();

  // Queues `task`; safe from any thread.
  void spawn(std::function<void()> task);

private:
  void work();

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> queue_;
  std::vector<std::thread> threads_;
  std::size_t idle_ = 0;
  bool stopping_ = false;
};

} // namespace zarim::shell
