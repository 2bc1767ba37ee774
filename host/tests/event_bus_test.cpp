/*
 * Checks how events travel between windows: which listeners an emit reaches, and what the plugin's
 * commands answer. The EventBus test calls the bus directly and reads the deliveries it returns.
 * The EventPlugin tests go through the command table instead: the callback given to
 * make_event_plugin collects the deliveries, while listeners may also be put on the shared bus
 * directly.
 */
#include "shell/event_bus.hpp"

#include "tests/null_app.hpp"

#include <gtest/gtest.h>

namespace {

using namespace zarim::shell;
using nlohmann::json;
using zarim::tests::null_app;

// Keeps only window and handler of each delivery, in the order returned, so the expectations pin
// the order of delivery as well.
std::vector<std::pair<std::string, std::uint64_t>> reached(const std::vector<event_delivery>& ds) {
  std::vector<std::pair<std::string, std::uint64_t>> out;
  for (const auto& d : ds)
    out.emplace_back(d.window_label, d.handler);
  return out;
}

TEST(EventBus, EmitReachesEveryWindowAndEmitToOnlyItsAddressee) {
  event_bus bus;
  // A listener with the default target hears a plain emit, and an emit_to only when it is
  // addressed to the window the listener lives in.
  bus.listen("main", "selection", {}, 1);
  bus.listen("panel-context", "selection", {}, 2);
  // This listener lives in panel-context but is targeted at main, so emit_to reaches it under the
  // label main and not under its own window's.
  bus.listen("panel-context", "selection", {event_target::kind::window, "main"}, 3);
  // The id returned here is what unlisten takes and what the message carries; the handler number 4
  // only tells the window what to run.
  std::uint64_t other = bus.listen("main", "theme", {}, 4);

  using reach = std::vector<std::pair<std::string, std::uint64_t>>;
  EXPECT_EQ(reached(bus.emit("selection", 7)),
            (reach{{"main", 1}, {"panel-context", 2}, {"panel-context", 3}}));
  EXPECT_EQ(reached(bus.emit_to("main", "selection", 7)), (reach{{"main", 1}, {"panel-context", 3}}));
  EXPECT_EQ(reached(bus.emit_to("panel-context", "selection", 7)), (reach{{"panel-context", 2}}));

  auto d = bus.emit("theme", "dark");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].message, (json{{"event", "theme"}, {"id", other}, {"payload", "dark"}}));

  bus.unlisten("selection", other); // the id of another event's listener removes nothing
  EXPECT_EQ(bus.emit("theme", 0).size(), 1u);
  bus.unlisten("theme", other);
  EXPECT_TRUE(bus.emit("theme", 0).empty());
  // Handlers 2 and 3 both go, since a listener belongs to the window it lives in, even when its
  // target names another.
  bus.forget_window("panel-context");
  EXPECT_EQ(reached(bus.emit("selection", 0)), (reach{{"main", 1}}));
}

TEST(EventPlugin, ListensAndEmitsAcrossWindows) {
  auto bus = std::make_shared<event_bus>();
  std::vector<event_delivery> delivered;
  plugin p = make_event_plugin(bus, [&](const event_delivery& d) { delivered.push_back(d); });
  null_app app;
  // The responder writes into a local by reference, so this helper only suits commands that answer
  // before they return.
  auto run = [&](const char* command, const std::string& label, json args) {
    std::pair<bool, json> answer;
    command_call call{std::move(args), label, invoke_responder{[&](bool ok, json v) { answer = {ok, v}; }}};
    p.commands.at(command)(app, call);
    return answer;
  };

  auto id = run("listen", "main", {{"event", "bus"}, {"target", {{"kind", "Any"}}}, {"handler", 9}});
  ASSERT_TRUE(id.first);
  EXPECT_TRUE(
      run("emit_to", "panel-x",
          {{"target", {{"kind", "WebviewWindow"}, {"label", "main"}}}, {"event", "bus"}, {"payload", 1}})
          .first);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].window_label, "main");
  EXPECT_EQ(delivered[0].message["payload"], 1);

  // The listener in main was registered with kind Any, yet an emit addressed to panel-x passes it
  // by, so the count stays at 1.
  run("emit_to", "main", {{"target", {{"kind", "WebviewWindow"}, {"label", "panel-x"}}}, {"event", "bus"}});
  EXPECT_EQ(delivered.size(), 1u);
  // The answer to listen is the event id, and it is handed back here to end the listening.
  EXPECT_TRUE(run("unlisten", "main", {{"event", "bus"}, {"eventId", id.second}}).first);
  run("emit", "panel-x", {{"event", "bus"}});
  EXPECT_EQ(delivered.size(), 1u);

  // A missing key and a value of the wrong type are worded differently, and both messages name the
  // argument at fault. The whole text is compared, so any rewording shows up here.
  EXPECT_EQ(
      run("listen", "main", {{"event", "bus"}, {"handler", 1}}),
      (std::pair<bool, json>{
          false, "invalid args `target` for command `listen`: command listen missing required key target"}));
  EXPECT_EQ(
      run("listen", "main", {{"event", 3}, {"target", nullptr}, {"handler", 1}}),
      (std::pair<bool, json>{
          false, "invalid args `event` for command `listen`: invalid type: number, expected a string"}));
}

// The shell hears the pages' emits of its events, from which window and with what, whoever they
// are addressed to, and the pages' listeners still get them.
TEST(EventPlugin, TheShellHearsItsEventsBesideThePages) {
  auto bus = std::make_shared<event_bus>();
  std::vector<event_delivery> delivered;
  plugin p = make_event_plugin(bus, [&](const event_delivery& d) { delivered.push_back(d); });
  null_app app;
  std::vector<std::pair<std::string, json>> heard;
  bus->listen_in_shell("zarim://theme", [&](const std::string& label, const json& payload) {
    heard.emplace_back(label, payload);
  });
  bus->listen("panel-x", "zarim://theme", {}, 5);
  auto run = [&](const char* command, const std::string& label, json args) {
    command_call call{std::move(args), label, invoke_responder{[](bool, const json&) {}}};
    p.commands.at(command)(app, call);
  };

  run("emit", "main", {{"event", "zarim://theme"}, {"payload", "dark"}});
  // Addressed to main, this emit misses the page listener in panel-x, but the shell still hears
  // it, under the label of the window that sent it.
  run("emit_to", "panel-x",
      {{"target", {{"kind", "WebviewWindow"}, {"label", "main"}}},
       {"event", "zarim://theme"},
       {"payload", "light"}});
  // An emit without a payload is heard as null, by the shell and the page alike.
  run("emit", "main", {{"event", "zarim://theme"}});
  run("emit", "main", {{"event", "bus"}, {"payload", "dark"}});
  EXPECT_EQ(heard, (std::vector<std::pair<std::string, json>>{
                       {"main", "dark"}, {"panel-x", "light"}, {"main", nullptr}}));
  // Three emits of the event give two deliveries, because the one addressed to main finds no page
  // listener there.
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_EQ(delivered[0].message["payload"], "dark");
  EXPECT_EQ(delivered[1].message["payload"], nullptr);
}

} // namespace
