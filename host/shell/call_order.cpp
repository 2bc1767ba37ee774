/*
 * Each window has a queue of places, and a place whose job is empty blocks those behind it.
 * reserve() adds an empty place, ready() fills it by ticket, and both ready() and run() then drain
 * the queue from the front. drain() erases an emptied queue, which is why run() can take a missing
 * one to mean that nothing waits.
 */
#include "shell/call_order.hpp"

#include <algorithm>

namespace zarim::shell {

std::uint64_t call_order::reserve(std::string_view window) {
  auto line = lines_.find(window);
  if (line == lines_.end()) line = lines_.emplace(std::string(window), std::deque<place>{}).first;
  line->second.push_back({next_ticket_, {}});
  return next_ticket_++;
}

void call_order::ready(std::string_view window, std::uint64_t ticket, job run) {
  auto line = lines_.find(window);
  if (line == lines_.end()) return;
  auto at = std::find_if(line->second.begin(), line->second.end(),
                         [&](const place& p) { return p.ticket == ticket; });
  if (at == line->second.end()) return;
  at->run = std::move(run);
  drain(window);
}

void call_order::run(std::string_view window, job run) {
  auto line = lines_.find(window);
  if (line == lines_.end()) return run();
  // With ticket 1 still waiting, this call takes ticket 2 and runs right after 1.
  line->second.push_back({next_ticket_++, std::move(run)});
  drain(window);
}

// A call may itself add to a line: each turn looks the line up afresh.
void call_order::drain(std::string_view window) {
  for (;;) {
    auto line = lines_.find(window);
    if (line == lines_.end()) return;
    if (line->second.empty()) {
      lines_.erase(line);
      return;
    }
    if (!line->second.front().run) return;
    // The job leaves the queue before it runs, since it may call back into this class and change
    // or erase the queue.
    job next = std::move(line->second.front().run);
    line->second.pop_front();
    next();
  }
}

} // namespace zarim::shell
