/*
 * Checks what `handle_window_event` does to the connector's child process and to the open windows.
 * The fixture shares one connector between the test and the fake app's registry, and the child's
 * kill is written to the same log as the app's own calls. Comparing that log therefore proves both
 * which actions ran and their order.
 */
#include "fake_app.hpp"
#include "fake_launcher.hpp"
#include "src/lib/connector.hpp"
#include "src/lib/window_rule.hpp"

#include <gtest/gtest.h>

namespace {

using zarim::shell::window_event_kind;
using strings = std::vector<std::string>;

struct WindowRule : ::testing::Test {
  WindowRule() {
    // The handler receives only the app and the event, so the connector must be reachable through
    // the app. The labels include near misses: `panel-` is the bare prefix, while `Panel-x` and
    // `mainx` must not match.
    app.registry.manage(connector);
    app.windows = {{"main", true},  {"panel-context", true}, {"panel-", true},
                   {"msg-1", true}, {"Panel-x", true},       {"mainx", true}};
  }

  // Records a started child whose kill goes into the app's log, to see the order of both.
  void record_child() {
    struct logged_child final : zarim::shell::child_process {
      explicit logged_child(std::vector<std::string>& log) : log_(log) {}
      std::uint32_t pid() const override { return 7; }
      std::expected<void, zarim::shell::error> kill() override {
        log_.push_back("kill 7");
        return {};
      }
      std::vector<std::string>& log_;
    };
    connector->replace_child(std::make_unique<logged_child>(app.log));
  }

  // Labels come out in the map's byte order, which puts `Panel-x` before `main`.
  strings open_windows() const {
    strings open;
    for (const auto& [label, is_open] : app.windows)
      if (is_open) open.push_back(label);
    return open;
  }

  std::shared_ptr<zarim::Connector> connector = std::make_shared<zarim::Connector>();
  zarim::testing::fake_app app;
};

TEST_F(WindowRule, OnlyTheDestructionOfMainActs) {
  record_child();
  // Other events on `main`, and destruction of labels that differ by case, a suffix or a trailing
  // space, must all do nothing.
  const zarim::shell::window_event ignored[] = {
      {"main", window_event_kind::close_requested}, {"main", window_event_kind::resized},
      {"main", window_event_kind::focus_changed},   {"panel-context", window_event_kind::destroyed},
      {"msg-1", window_event_kind::destroyed},      {"Main", window_event_kind::destroyed},
      {"mainx", window_event_kind::destroyed},      {"main ", window_event_kind::destroyed},
  };
  for (const auto& event : ignored)
    zarim::handle_window_event(app, event);
  EXPECT_TRUE(app.log.empty());
  EXPECT_TRUE(connector->is_running());
}

TEST_F(WindowRule, MainDestroyedStopsTheConnectorThenClosesPanelsOnly) {
  record_child();
  zarim::handle_window_event(app, {"main", window_event_kind::destroyed});
  EXPECT_FALSE(connector->is_running());
  // Guards the indexing below: one kill, one snapshot and two closes.
  ASSERT_EQ(app.log.size(), 4u);
  EXPECT_EQ((strings{app.log[0], app.log[1]}), (strings{"kill 7", "snapshot"}));
  EXPECT_EQ((strings{app.log[2], app.log[3]}), (strings{"close panel-", "close panel-context"}));
  // `main` stays listed because the event does not alter the fake's windows; only closes do.
  EXPECT_EQ(open_windows(), (strings{"Panel-x", "main", "mainx", "msg-1"}));
}

TEST_F(WindowRule, ClosesPanelsWithoutAConnectorAndGoesOnAfterARefusal) {
  // A refused close is still logged, so the log shows that the later panels were tried. No child
  // is recorded here, hence no kill entry.
  app.refused_close["panel-"] = true;
  app.windows["panel-second"] = true;
  zarim::handle_window_event(app, {"main", window_event_kind::destroyed});
  EXPECT_EQ(app.log, (strings{"snapshot", "close panel-", "close panel-context", "close panel-second"}));
}

} // namespace
