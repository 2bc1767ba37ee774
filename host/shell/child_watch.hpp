#pragma once

#include "shell/child_events.hpp"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace zarim::shell {

// How long the end of a child waits for its output pipes to drain.
inline constexpr std::chrono::milliseconds child_drain_time{500};

namespace detail {

// Readers of one child that have not reached the end of their pipe.
struct running_readers {
  std::mutex lock;
  std::condition_variable changed;
  int running = 0;
};

} // namespace detail

// Starts the threads that follow one child: a reader per output pipe, `read(pipe, kind,
// events)` reading one pipe to its end, and a waiter, `wait()` blocking until the process has
// ended and giving its exit code. The end is reported once the readers have drained the pipes,
// so it comes after the last output, but no later than `child_drain_time` after the process
// ended: a pipe another process holds open (a grandchild, a console host) never ends, and the
// end must be reported all the same.
template <typename Pipe, typename Read, typename Wait>
child_event_receiver watch_child(Pipe out, Pipe err, Read read, Wait wait) {
  auto [sender, receiver] = make_child_event_channel();
  auto readers = std::make_shared<detail::running_readers>();
  readers->running = 2;
  auto start_reader = [&](Pipe pipe, child_event::kind what) {
    std::thread([readers, read, what, sender, pipe = std::move(pipe)]() mutable {
      read(std::move(pipe), what, sender);
      std::lock_guard guard(readers->lock);
      --readers->running;
      readers->changed.notify_all();
    }).detach();
  };
  start_reader(std::move(out), child_event::kind::stdout_data);
  start_reader(std::move(err), child_event::kind::stderr_data);
  std::thread([readers, wait = std::move(wait), sender = std::move(sender)]() mutable {
    const std::optional<int> code = wait();
    {
      std::unique_lock guard(readers->lock);
      readers->changed.wait_for(guard, child_drain_time, [&] { return readers->running == 0; });
    }
    sender.send({child_event::kind::terminated, {}, code});
  }).detach();
  return std::move(receiver);
}

} // namespace zarim::shell
