/*
 * Runs queued calls in order on one pool task at a time. A call that finds no active worker spawns
 * one, which drains the queue and clears the working flag.
 */
#include "shell/task_sequence.hpp"

namespace zarim::shell {

void task_sequence::run_call(app_handle& app, invoke_responder responder, std::function<void()> task) {
  bool start = false;
  {
    std::lock_guard lock(queue_->mutex);
    queue_->waiting.emplace_back(
        [responder = std::move(responder), task = std::move(task)] { reject_thrown(responder, task); });
    // Appending and testing the flag share one lock with the emptiness check in work_through, so
    // no call is left queued without a worker.
    start = !std::exchange(queue_->working, true);
  }
  if (start) app.spawn([q = queue_] { work_through(q); });
}

void task_sequence::work_through(const std::shared_ptr<queue>& q) {
  for (;;) {
    std::function<void()> next;
    {
      std::lock_guard lock(q->mutex);
      if (q->waiting.empty()) {
        q->working = false;
        return;
      }
      next = std::move(q->waiting.front());
      q->waiting.pop_front();
    }
    next();
  }
}

} // namespace zarim::shell
