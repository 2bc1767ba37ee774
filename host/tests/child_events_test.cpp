/*
 * Tests the channel that carries a child process's events from any number of sender copies to one
 * receiver. It holds one event, makes the next send wait until that event is taken, closes once
 * the last sender is gone and fails sends once the receiver is gone. The blocking side runs on its
 * own thread and is observed through an atomic.
 */
#include "shell/child_events.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using zarim::shell::child_event;
using namespace std::chrono_literals;

child_event output(std::string text) { return {child_event::kind::stdout_data, std::move(text), {}}; }

TEST(ChildEventChannel, HoldsOneEventAndKeepsTheOrder) {
  auto [sender, receiver] = zarim::shell::make_child_event_channel();
  std::atomic<int> sent = 0;
  std::thread producer([&, s = sender] {
    for (int i = 0; i < 3; ++i) {
      s.send(output(std::to_string(i)));
      ++sent;
    }
  });
  // However busy the machine, the first send goes through once the producer runs; a second that
  // did not wait would be through well within the pause after it.
  for (auto deadline = std::chrono::steady_clock::now() + 10s;
       sent.load() == 0 && std::chrono::steady_clock::now() < deadline;)
    std::this_thread::sleep_for(1ms);
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(sent.load(), 1) << "the second send waits for the first event to be taken";
  // Each recv frees the place the waiting send needs, so all three must be taken before the join
  // or the producer would never finish.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(receiver.recv()->data, std::to_string(i));
  producer.join();
}

TEST(ChildEventChannel, ClosesWhenEverySenderIsGone) {
  auto [sender, receiver] = zarim::shell::make_child_event_channel();
  {
    auto copy = sender;
    copy.send({child_event::kind::terminated, {}, 0});
    // Moved into the block, the original ends at the brace together with the copy; the event
    // already sent must still arrive before recv answers empty.
    auto dropped = std::move(sender);
  }
  EXPECT_EQ(receiver.recv()->what, child_event::kind::terminated);
  EXPECT_FALSE(receiver.recv().has_value());
}

TEST(ChildEventChannel, DroppingTheReceiverReleasesABlockedSender) {
  auto [sender, receiver] = zarim::shell::make_child_event_channel();
  auto held = std::make_unique<zarim::shell::child_event_receiver>(std::move(receiver));
  EXPECT_TRUE(sender.send(output("first")));
  std::atomic<bool> second = true;
  std::thread producer([&, s = sender] { second = s.send(output("second")); });
  // Gives the producer time to block. If it runs late, its send meets a receiver already gone and
  // still answers false.
  std::this_thread::sleep_for(20ms);
  held.reset();
  producer.join();
  EXPECT_FALSE(second.load());
  EXPECT_FALSE(sender.send(output("third")));
}

} // namespace
