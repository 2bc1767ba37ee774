#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace zarim::shell {

// Keeps each window's page calls in the order they came while some of them wait for their
// arguments to be read off the main thread: a call that is not ready holds up the later calls of
// its window, never those of another. Main thread only.
class call_order {
public:
  using job = std::function<void()>;

  // A place in `window`'s line for a call that becomes ready later.
  std::uint64_t reserve(std::string_view window);
  // The call of place `ticket` is ready: it runs once every call ahead of it has run, and with
  // it those behind it that are ready.
  void ready(std::string_view window, std::uint64_t ticket, job run);
  // A call that is ready now: it runs at once unless calls of its window are still waiting.
  void run(std::string_view window, job run);

private:
  struct place {
    std::uint64_t ticket;
    job run; // empty until ready
  };
  void drain(std::string_view window);

  std::map<std::string, std::deque<place>, std::less<>> lines_;
  std::uint64_t next_ticket_ = 1;
};

} // namespace zarim::shell
