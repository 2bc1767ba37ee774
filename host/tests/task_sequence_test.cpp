/*
 * Queues 30 calls on one task_sequence and checks that they run singly, in queue order, on a
 * thread other than the test's. Each call records its index and is answered through its responder;
 * the thirtieth answer fulfils a promise the test waits on before it joins the tasks and compares
 * the records.
 */
#include "fake_app.hpp"
#include "shell/task_sequence.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

using nlohmann::json;

TEST(TaskSequence, RunsCallsOneAtATimeInTheirOrderOffTheCallingThread) {
  zarim::testing::fake_app app;
  zarim::shell::task_sequence sequence;
  std::mutex lock;
  std::vector<int> order;
  std::atomic<int> running = 0, most = 0;
  std::atomic<bool> on_caller = false;
  std::vector<std::string> rejections;
  std::promise<void> all_answered;
  constexpr int calls = 30;
  std::atomic<int> answered = 0;
  const auto caller = std::this_thread::get_id();

  for (int i = 0; i < calls; ++i) {
    zarim::shell::invoke_responder responder([&, i](bool ok, const json& value) {
      if (!ok) {
        std::lock_guard guard(lock);
        rejections.push_back(value.get<std::string>());
      }
      if (++answered == calls) all_answered.set_value();
    });
    sequence.run_call(app, responder, [&, i, responder] {
      most = std::max(most.load(), ++running);
      if (std::this_thread::get_id() == caller) on_caller = true;
      // Calls 0, 7, 14, 21 and 28 linger for 2 ms to give calls that wrongly overlap a chance to
      // show.
      if (i % 7 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      {
        std::lock_guard guard(lock);
        order.push_back(i);
      }
      --running;
      // Thrown after the counter is lowered and before the responder is used, so the sequence
      // itself must turn the exception into the one rejection.
      if (i == 4) throw std::runtime_error("the store is locked");
      responder.resolve(nullptr);
    });
  }
  ASSERT_EQ(all_answered.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  app.join_tasks();

  std::vector<int> expected(calls);
  for (int i = 0; i < calls; ++i)
    expected[i] = i;
  EXPECT_EQ(order, expected);
  EXPECT_EQ(most, 1);
  EXPECT_FALSE(on_caller);
  EXPECT_EQ(rejections, std::vector<std::string>{"the store is locked"}) << "a throwing call ends alone";
}

} // namespace
