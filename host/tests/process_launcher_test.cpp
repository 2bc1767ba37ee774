/*
 * Runs real child processes and checks their environment, output, replacement and end. The
 * RealChildren tests go through start_connector and stop_connector, which reach the launcher and
 * the connector through the fake app's registry, so use() must come before start(). There the
 * launcher notes each pid, and the tests ask the system about that pid as well as asking the host
 * whether it still records a child. The Launcher tests start children directly and read their
 * events.
 */
#include "fake_app.hpp"
#include "platform_support.hpp"
#include "shell/process_launcher.hpp"
#include "src/lib/connector.hpp"
#include "src/lib/connector_commands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

namespace {

using namespace std::chrono_literals;
using zarim::shell::child_event;
using strings = std::vector<std::string>;

std::filesystem::path beside_tests(std::string_view name) {
  return zarim::shell::make_platform_process_launcher()->sidecar_command(name)->program;
}

// The real launcher, noting the pid of every child; with `redirect` set, every start runs that
// program instead, with the environment it was given.
class watched_launcher final : public zarim::shell::process_launcher {
public:
  explicit watched_launcher(std::optional<std::filesystem::path> program = std::nullopt)
      : redirect(std::move(program)) {}

  std::expected<zarim::shell::spawned_child, zarim::shell::error>
  spawn(const zarim::shell::child_command& command) override {
    auto actual = command;
    if (redirect) actual.program = *redirect;
    auto started = real_->spawn(actual);
    // A failed start adds nothing, so pids lists the children that really started, in order:
    // pids[0] is the first.
    if (started) pids.push_back(started->process->pid());
    return started;
  }

  std::optional<std::filesystem::path> redirect;
  std::vector<std::uint32_t> pids;

protected:
  std::expected<std::filesystem::path, zarim::shell::error> executable_path() const override {
    return beside_tests("zarim");
  }
  std::string_view program_suffix() const override {
#ifdef _WIN32
    return ".exe";
#else
    return "";
#endif
  }

private:
  std::shared_ptr<zarim::shell::process_launcher> real_ = zarim::shell::make_platform_process_launcher();
};

// Takes a child's events up to its termination report.
struct collected {
  std::string out;
  std::string err;
  std::optional<int> exit_code;
};
// Output comes in pieces of any size, so they are joined by stream. If the events stop without a
// termination report, exit_code stays empty, which tells that apart from an exit with 0.
collected collect(zarim::shell::child_event_receiver& events) {
  collected all;
  while (auto event = events.recv()) {
    if (event->what == child_event::kind::stdout_data) all.out += event->data;
    if (event->what == child_event::kind::stderr_data) all.err += event->data;
    if (event->what == child_event::kind::terminated) {
      all.exit_code = event->exit_code;
      break;
    }
  }
  return all;
}

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The condition is tried before the deadline is looked at, so even a zero timeout gives it one
  // chance.
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// start_connector, stop_connector and the exit watch with real processes.
struct RealChildren : ::testing::Test {
  void use(std::shared_ptr<watched_launcher> l) {
    launcher = std::move(l);
    app.registry.manage(connector);
    // Registered under the base type, because the registry finds by type: under watched_launcher,
    // a search for process_launcher would find nothing.
    app.registry.manage<zarim::shell::process_launcher>(launcher);
  }
  ~RealChildren() override {
    // The child is let go before the join, since a task that watches a running child could keep
    // join_tasks waiting.
    connector->replace_child(nullptr);
    app.join_tasks();
  }

  void start(std::string_view key = "worker-key") {
    auto started = zarim::start_connector(app, "https://api.example.test/v1", key, "Linux desktop");
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(started.has_value()) << started.error().message;
  }

  bool running() { return zarim::connector_running(app); }

  std::shared_ptr<zarim::Connector> connector = std::make_shared<zarim::Connector>();
  std::shared_ptr<watched_launcher> launcher;
  zarim::testing::fake_app app;
};

TEST_F(RealChildren, ChildSeesTheHostsEnvironmentAndTheFourVariables) {
  use(std::make_shared<watched_launcher>(beside_tests("process_probe")));
  const auto output =
      std::filesystem::temp_directory_path() /
      ("zarim-env-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  zarim::testing::set_variable("PROBE_MODE", "env");
  zarim::testing::set_variable("PROBE_OUTPUT", output.string());
  // Set in the host so that the child would inherit it; the label given to start_connector has to
  // replace it.
  zarim::testing::set_variable("PELU_LABEL", "inherited label");
  start("key with spaces=and an equals sign");
  // The wait also makes the file complete before it is read, as the probe closes it before it
  // exits.
  EXPECT_TRUE(eventually([&] { return !running(); }, 10s)) << "the watch clears a child that ends by itself";
  // The environment belongs to the whole test process, so the label would otherwise reach the
  // children of later tests.
  zarim::testing::set_variable("PELU_LABEL", "");

  strings pelu;
  bool inherited = false;
  {
    std::ifstream file(output);
    for (std::string line; std::getline(file, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.starts_with("PELU_")) pelu.push_back(line);
      if (line == "PROBE_OUTPUT=" + output.string()) inherited = true;
    }
  }
  std::filesystem::remove(output);
  EXPECT_TRUE(inherited);
  // The environment has no fixed order. Comparing the whole sorted list also catches a second
  // PELU_LABEL or an unexpected PELU_ variable.
  std::ranges::sort(pelu);
  EXPECT_EQ(pelu,
            (strings{"PELU_API_URL=https://api.example.test/v1", "PELU_EXIT_WITH_PARENT=1",
                     "PELU_LABEL=Linux desktop", "PELU_WORKER_KEY=key with spaces=and an equals sign"}));
}

TEST_F(RealChildren, ChattyChildIsNeverBlockedByItsOutput) {
  use(std::make_shared<watched_launcher>(beside_tests("process_probe")));
  zarim::testing::set_variable("PROBE_MODE", "flood");
  // The probe writes 8 MiB to each of its two streams, far more than a pipe holds, so it can end
  // only if the host keeps reading both.
  zarim::testing::set_variable("PROBE_MEGABYTES", "8");
  start();
  EXPECT_TRUE(running());
  EXPECT_TRUE(eventually([&] { return !running(); }, 60s));
  // The check above shows only that the host's record is cleared; this one asks about the process
  // itself.
  EXPECT_TRUE(zarim::testing::process_ends_within(launcher->pids.at(0), 1s));
}

TEST_F(RealChildren, SecondStartReplacesTheFirstConnectorAndStopEndsIt) {
  use(std::make_shared<watched_launcher>());
  start("first");
  start("second");
  // Stops the test here if a start failed, since the lines below index both pids.
  ASSERT_EQ(launcher->pids.size(), 2u);
  EXPECT_NE(launcher->pids[0], launcher->pids[1]);
  EXPECT_TRUE(zarim::testing::process_ends_within(launcher->pids[0], 5s)) << "the first is killed";
  // Expecting false costs the full 300 ms: the child gets that long to end wrongly.
  EXPECT_FALSE(zarim::testing::process_ends_within(launcher->pids[1], 300ms)) << "the second runs on";
  EXPECT_TRUE(running()) << "the first child's end leaves the second recorded";

  zarim::stop_connector(app);
  EXPECT_FALSE(running());
  EXPECT_TRUE(zarim::testing::process_ends_within(launcher->pids[1], 5s));
}

TEST_F(RealChildren, MissingProgramFailsWithTheSystemsTextAndKeepsTheRunningConnector) {
  use(std::make_shared<watched_launcher>());
  start();
  // Set after the first start, so the first child is the real connector and only the second spawn
  // gets the missing path.
  launcher->redirect = beside_tests("no-such-program");
  auto started = zarim::start_connector(app, "https://api.example.test/v1", "key", "Linux desktop");
  ASSERT_FALSE(started.has_value());
  EXPECT_EQ(started.error().message, zarim::testing::missing_program_text());
  // Holds only if the running child is let go after the new one has started, not before.
  EXPECT_TRUE(running());
  EXPECT_FALSE(zarim::testing::process_ends_within(launcher->pids.at(0), 300ms));
}

TEST(Launcher, ConnectorRefusesToStartWithoutItsSettings) {
  struct refusal {
    std::string api_url;
    std::string message;
  };
  // A variable set to an empty text is reported just as one that is not set.
  const refusal cases[] = {
      {"http://api.example.test", "pelu-connector: PELU_API_URL is not an https address\n"},
      {"", "pelu-connector: PELU_API_URL is not set\n"},
  };
  auto launcher = zarim::shell::make_platform_process_launcher();
  for (const auto& c : cases) {
    auto command = launcher->sidecar_command("pelu-connector");
    ASSERT_TRUE(command.has_value());
    command->env_set("PELU_API_URL", c.api_url);
    command->env_set("PELU_WORKER_KEY", "key");
    command->env_set("PELU_LABEL", "test desktop");
    command->env_set("PELU_EXIT_WITH_PARENT", "1");
    auto child = launcher->spawn(*command);
    ASSERT_TRUE(child.has_value()) << child.error().message;
    auto result = collect(child->events);
    // Removes the carriage returns of Windows line ends, so one expected text serves both
    // platforms.
    std::erase(result.err, '\r');
    EXPECT_EQ(result.err, c.message);
    EXPECT_EQ(result.exit_code, 2);
  }
}

TEST(Launcher, KilledChildReportsItsEnd) {
  auto launcher = zarim::shell::make_platform_process_launcher();
  auto command = launcher->sidecar_command("pelu-connector");
  ASSERT_TRUE(command.has_value());
  command->env_set("PELU_API_URL", "https://api.example.test");
  command->env_set("PELU_WORKER_KEY", "key");
  command->env_set("PELU_LABEL", "test desktop");
  command->env_set("PELU_EXIT_WITH_PARENT", "0");
  auto child = launcher->spawn(*command);
  ASSERT_TRUE(child.has_value()) << child.error().message;
  // On Linux this check reaps a child that has ended and so takes its exit status; it is made
  // while the child should still run, which leaves the status for collect.
  EXPECT_FALSE(zarim::testing::process_ends_within(child->process->pid(), 300ms));
  EXPECT_TRUE(child->process->kill().has_value());
  // An empty exit code passes too, since it differs from 0: a killed child may be reported with
  // another code or with none.
  EXPECT_NE(collect(child->events).exit_code, std::optional<int>(0));
  EXPECT_TRUE(child->process->kill().has_value()) << "an ended process counts as killed";
}

TEST(Launcher, ConnectorEndsBySelfWhenItsParentIsKilled) {
  // Must come before the parent ends, because an orphan gets its new parent at that moment.
  zarim::testing::adopt_orphans();
  auto launcher = zarim::shell::make_platform_process_launcher();
  auto parent = launcher->spawn({beside_tests("connector_parent_probe"), {}});
  ASSERT_TRUE(parent.has_value()) << parent.error().message;

  std::string line;
  // The pid may arrive in pieces, and half a number would still parse as some other pid, so
  // reading goes on to the line break. A parent that ends early fails the test instead of leaving
  // the loop waiting.
  while (line.find('\n') == std::string::npos) {
    auto event = parent->events.recv();
    ASSERT_TRUE(event.has_value());
    ASSERT_NE(event->what, child_event::kind::terminated) << line;
    if (event->what == child_event::kind::stdout_data) line += event->data;
  }
  const auto connector_pid = static_cast<std::uint32_t>(std::stoul(line));
  zarim::testing::wait_until_connector_waits(connector_pid);
  EXPECT_FALSE(zarim::testing::process_ends_within(connector_pid, 300ms)) << "the connector runs";

  ASSERT_TRUE(parent->process->kill().has_value());
  // Timed from the parent's end, not from the kill: a loaded machine may take long to tear the
  // parent down, and the connector can only notice once it is gone.
  collect(parent->events);
  EXPECT_TRUE(zarim::testing::process_ends_within(connector_pid, 1s));
}

} // namespace
