/*
 * Tests how the connector's child process is started, replaced, stopped and watched, using a fake
 * launcher that logs each start, kill and release under process ids counted from 100. The fixture
 * registers connector and launcher with the app; each successful start records the child and adds
 * a watch task, which clears the record when that child ends. The last test works on the connector
 * alone, to see what a throwing kill does to its lock.
 */
#include "fake_app.hpp"
#include "fake_launcher.hpp"
#include "src/lib/connector.hpp"
#include "src/lib/connector_commands.hpp"

#include <gtest/gtest.h>

namespace {

using zarim::Connector;
using zarim::testing::fake_app;
using zarim::testing::fake_launcher;
using strings = std::vector<std::string>;

struct ConnectorSupervision : ::testing::Test {
  ConnectorSupervision() {
    app.registry.manage(connector);
    // The explicit type registers the fake under its base type instead of as fake_launcher.
    app.registry.manage<zarim::shell::process_launcher>(launcher);
  }
  ~ConnectorSupervision() override {
    // The channels must close before the join: a watch still waiting for a child that never
    // finished would keep join_tasks from returning.
    launcher->close_channels();
    app.join_tasks();
  }

  void start() {
    auto started = zarim::start_connector(app, "https://api.example.test", "key-1", "Linux desktop");
    ASSERT_TRUE(started.has_value()) << started.error().message;
  }

  // Returns a copy taken under the launcher's lock, since a watch task may be releasing a child
  // while the test looks.
  strings log() {
    std::lock_guard guard(launcher->lock);
    return launcher->log;
  }

  std::shared_ptr<fake_launcher> launcher = std::make_shared<fake_launcher>(); // outlives its children
  std::shared_ptr<Connector> connector = std::make_shared<Connector>();
  fake_app app;
};

TEST_F(ConnectorSupervision, StartsTheSidecarWithTheFourVariablesInOrder) {
  start();
  const auto& command = launcher->children.at(100).command;
  EXPECT_EQ(command.program, std::filesystem::path("/opt/zarim/pelu-connector"));
  using variable = std::pair<std::string, std::string>;
  EXPECT_EQ(command.env, (std::vector<variable>{{"PELU_API_URL", "https://api.example.test"},
                                                {"PELU_WORKER_KEY", "key-1"},
                                                {"PELU_LABEL", "Linux desktop"},
                                                {"PELU_EXIT_WITH_PARENT", "1"}}));
  EXPECT_TRUE(zarim::connector_running(app));
  EXPECT_EQ(app.task_count(), 1u);
}

TEST_F(ConnectorSupervision, SecondStartKillsTheFirstOnlyAfterTheSecondStarted) {
  start();
  start();
  // The successor starts before the first child is killed, so a start that fails leaves the
  // earlier child untouched.
  EXPECT_EQ(log(), (strings{"start 100", "start 101", "kill 100", "release 100"}));
  EXPECT_FALSE(launcher->children.at(100).stdin_open);
  EXPECT_TRUE(zarim::connector_running(app));

  // The first child's end is reported to its own watch, which must leave the second recorded.
  launcher->finish(100);
  // Waits for the first watch alone. The second is still waiting on its open channel, so joining
  // every task here would hang.
  app.join_task(0);
  EXPECT_TRUE(zarim::connector_running(app));
  EXPECT_TRUE(launcher->children.at(101).stdin_open);
}

TEST_F(ConnectorSupervision, FailedStartKeepsTheEarlierChild) {
  start();
  launcher->fail_next_spawn = true;
  auto second = zarim::start_connector(app, "https://api.example.test", "key-2", "Linux desktop");
  ASSERT_FALSE(second.has_value());
  EXPECT_EQ(second.error().message, "No such file or directory");
  EXPECT_EQ(log(), (strings{"start 100"}));
  EXPECT_TRUE(zarim::connector_running(app));
  // Still the one watch from the first start; a failed spawn adds none.
  EXPECT_EQ(app.task_count(), 1u);
}

TEST_F(ConnectorSupervision, UnknownOwnPathRejectsWithTheLaunchersText) {
  // The sidecar is looked up beside the host's own program, so without that path the start fails
  // before anything is spawned.
  launcher->self_path_error = "No such file or directory";
  auto started = zarim::start_connector(app, "https://api.example.test", "key", "Linux desktop");
  ASSERT_FALSE(started.has_value());
  EXPECT_EQ(started.error().message, "No such file or directory");
  EXPECT_TRUE(log().empty());
  EXPECT_FALSE(zarim::connector_running(app));
}

TEST_F(ConnectorSupervision, StopKillsAndForgetsAndIsHarmlessWhenNothingRuns) {
  zarim::stop_connector(app);
  EXPECT_TRUE(log().empty());
  start();
  zarim::stop_connector(app);
  EXPECT_EQ(log(), (strings{"start 100", "kill 100", "release 100"}));
  EXPECT_FALSE(zarim::connector_running(app));
}

TEST_F(ConnectorSupervision, ChildThatEndsByItselfStaysRecordedUntilItsWatchClearsIt) {
  start();
  // Output first: the watch must take it and go on waiting.
  launcher->send(100, {zarim::shell::child_event::kind::stdout_data, "hello", {}});
  launcher->send(100, {zarim::shell::child_event::kind::stderr_data, "warn", {}});
  // A launcher error does not count as the child's end either; the record goes only after finish
  // below.
  launcher->send(100, {zarim::shell::child_event::kind::launcher_error, "read failed", {}});
  EXPECT_TRUE(zarim::connector_running(app));
  launcher->finish(100);
  // The watch clears the record on its own task, so the check below has to wait for it.
  app.join_tasks();
  EXPECT_FALSE(zarim::connector_running(app));
  // No kill is logged: the child had already ended, and clearing the record just releases it.
  EXPECT_EQ(log(), (strings{"start 100", "release 100"}));
}

TEST_F(ConnectorSupervision, StreamEndingWithoutTerminationLeavesTheRecord) {
  start();
  // The watch ends without having seen a terminated event, so nothing tells it that the process is
  // gone and it keeps the record.
  launcher->close_channel(100);
  app.join_tasks();
  EXPECT_TRUE(zarim::connector_running(app));
}

TEST(ConnectorLock, PoisonedLockStillReplacesAndClearsButReportsNothingRunning) {
  fake_launcher launcher;
  Connector connector;
  auto first = launcher.spawn({});
  auto second = launcher.spawn({});
  connector.replace_child(std::move(first->process));

  launcher.kill_throws = true;
  // Killing the first child throws out of replace_child while the lock is held, and that poisons
  // the lock for later callers.
  EXPECT_THROW(connector.replace_child(std::move(second->process)), std::runtime_error);
  launcher.kill_throws = false;
  EXPECT_FALSE(connector.is_running()) << "a poisoned lock answers false";

  // The successor was recorded before the failing kill; the replaced child is released.
  EXPECT_EQ(launcher.log, (strings{"start 100", "start 101", "kill 100", "release 100"}));
  // Child 100 is no longer recorded, so the log stays at four entries. Child 101 is, and the next
  // clear releases it in spite of the poisoned lock.
  connector.clear_if_pid(100);
  EXPECT_EQ(launcher.log.size(), 4u);
  connector.clear_if_pid(101);
  EXPECT_EQ(launcher.log.back(), "release 101");

  auto third = launcher.spawn({});
  connector.replace_child(std::move(third->process));
  // A null successor empties the record: child 102 is released and nothing takes its place.
  connector.replace_child(nullptr);
  EXPECT_EQ(launcher.log.back(), "release 102");
  EXPECT_FALSE(connector.is_running());
}

} // namespace
