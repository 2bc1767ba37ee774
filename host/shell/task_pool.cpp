/*
 * Runs tasks on threads that are started on demand and kept for reuse. spawn queues a task and
 * work takes the oldest, with the queue, idle count and stop flag guarded by one mutex.
 * Destruction discards queued tasks but waits for running ones.
 */
#include "shell/task_pool.hpp"

#include <cstdio>
#include <exception>

namespace zarim::shell {

task_pool::~task_pool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  ready_.notify_all();
  for (auto& t : threads_)
    t.join();
}

void task_pool::spawn(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
    // A notified worker counts as idle until it wakes, so the comparison is with the whole queue:
    // one idle and two queued starts another thread.
    if (idle_ < queue_.size()) threads_.emplace_back([this] { work(); });
  }
  ready_.notify_one();
}

void task_pool::work() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      ++idle_;
      ready_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      --idle_;
      if (stopping_) return;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    // A task that throws ends alone: the worker and the process go on.
    try {
      task();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "a background task failed: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "a background task failed\n");
    }
  }
}

} // namespace zarim::shell
