#pragma once

#include "shell/app_handle.hpp"
#include "shell/invoke.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace zarim::shell {

// Page calls that run on the task pool one at a time, each after every call queued before it has
// ended: work on one resource that must neither overlap nor change its order, kept off the main
// thread. No pool thread waits for its turn: one task works through the queue while it is not empty.
class task_sequence {
public:
  // Queues `task` for the call `responder` answers; what the task throws rejects the call with its
  // text. Safe from any thread.
  void run_call(app_handle& app, invoke_responder responder, std::function<void()> task);

private:
  struct queue {
    std::mutex mutex;
    std::deque<std::function<void()>> waiting;
    bool working = false;
  };
  static void work_through(const std::shared_ptr<queue>& q);

  std::shared_ptr<queue> queue_ = std::make_shared<queue>();
};

} // namespace zarim::shell
