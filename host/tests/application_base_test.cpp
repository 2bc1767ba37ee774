/*
 * Tests the platform-independent core of the application: its start, its windows, the calls and
 * events of their pages, navigation, dropped files, background tasks and a second launch. A fake
 * backend opens windows that record what is asked of them and queues posted jobs until the test
 * runs them, so work meant for a later turn of the loop can be seen both before and after it
 * happens. The fixture starts an application and then sends calls as a page would, with the key of
 * the window they come from. Windows and backend write to one shared log, which shows the order of
 * steps.
 */
#include "config/app_context.hpp"
#include "shell/application_base.hpp"
#include "shell/fs_scope.hpp"
#include "shell/protocol.hpp"
#include "shell/raw_call.hpp"
#include "shell/utf.hpp"
#include "tests/fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace {

using namespace zarim;
using namespace zarim::shell;
using nlohmann::json;

// A window that records what the application asks of it in the backend's log.
class fake_window final : public native_window {
public:
  // The log belongs to the application and is held by reference, so the window must be gone before
  // the log is; its destructor still writes there.
  fake_window(std::vector<std::string>& log, std::string label) : log(log), label(std::move(label)) {}
  ~fake_window() override { log.push_back("release " + label); }

  const std::string& committed_uri() const override { return uri; }
  bool maximized() const override { return is_maximized; }
  bool resizable() const override { return is_resizable; }
  void minimize() override { log.push_back("minimize " + label); }
  void toggle_maximize() override { is_maximized = !is_maximized; }
  void close() override { log.push_back("close " + label); }
  void focus() override { log.push_back("focus " + label); }
  bool start_dragging() override { return false; }
  void set_title(const std::string& text) override { title = text; }
  void set_zoom(double factor) override { log.push_back("zoom " + label + " " + std::to_string(factor)); }
  void evaluate(const std::string& script) override { scripts.push_back(script); }

  std::vector<std::string>& log;
  std::string label;
  // Starts on the application's own origin so that page calls are admitted; tests overwrite it to
  // stand for a remote document.
  std::string uri = std::string(app_origin) + "/index.html";
  std::string title;
  bool is_maximized = false;
  bool is_resizable = true;
  std::vector<std::string> scripts;
};

// The backend side of a test: windows that record, posted jobs that run when the test says.
class fake_application final : public application_base {
public:
  fake_application(app_setup setup, AppContext context)
      : application_base(std::move(setup), std::move(context),
                         [] { return std::filesystem::path("/no/Downloads"); }) {}
  // The windows log their release into `log`, a member of this class that is already destroyed
  // when the base destructor runs. Releasing them here keeps that write valid.
  ~fake_application() override { release_windows(); }

  // One later turn of the event loop.
  void run_posted() {
    // The jobs are taken out under the lock and run without it, because a job that posts again
    // needs the same non-recursive mutex. What it posts then waits for the next turn.
    std::vector<std::function<void()>> jobs;
    {
      std::lock_guard guard(posting_);
      jobs.swap(posted_);
    }
    for (auto& job : jobs)
      job();
  }
  // Turns of the loop until `done` holds, for work that comes back from the task pool.
  bool run_posted_until(const std::function<bool()>& done) {
    // The condition is tested before each turn, so nothing runs if it already holds. After ten
    // seconds the result is false instead of a test that hangs.
    for (auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10); !done();) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      run_posted();
    }
    return true;
  }
  // The cast holds because `make_window` builds nothing but this type. The label must name an open
  // window, as the result of the lookup is dereferenced directly.
  fake_window& window(std::string_view label) { return static_cast<fake_window&>(*find(label)); }

  std::vector<std::string> log;
  // Empty until the loop is asked to end, which tells "still running" from an exit code of 0.
  std::optional<int> ended;
  bool platform_fails = false;
  bool another_instance = false;

protected:
  std::expected<void, error> start_platform() override {
    // Logged before the failure is decided, so a failed platform start still leaves its entry.
    log.push_back("platform");
    if (platform_fails) return std::unexpected(error{"cannot open the display"});
    return {};
  }
  std::unique_ptr<native_window> make_window(const WindowConfig& config) override {
    log.push_back("open " + config.label);
    return std::make_unique<fake_window>(log, config.label);
  }
  void post(std::function<void()> job) override {
    // Pool threads bring work back through here while the test's thread may be taking jobs out.
    std::lock_guard guard(posting_);
    posted_.push_back(std::move(job));
  }
  void end_loop(int code) override { ended = code; }
  // True means that this process is the one instance and may go on starting.
  bool claim_instance() override {
    log.push_back("claim");
    return !another_instance;
  }

private:
  std::mutex posting_;
  std::vector<std::function<void()>> posted_;
};

// `count` tells a dropped call (0) from a rejected one (1 with `ok` false), and shows a double
// answer as 2.
struct answer {
  int count = 0;
  bool ok = false;
  json value;
};

class ApplicationBase : public testing::Test {
protected:
  // Builds and starts the application with the host's additions in `setup`.
  fake_application& start(builder b = {}) {
    // Replaces an application left from an earlier start, which is destroyed with its windows
    // first.
    app.emplace(std::move(b).take(), config::build_context(tests::fixture_assets));
    auto started = app->start();
    // The streamed message is evaluated only when the check fails, so `error()` is not reached
    // after a start that worked.
    EXPECT_TRUE(started) << started.error().message;
    return *app;
  }

  // A call from the page of window `label`, as its bridge script sends it.
  answer call(const std::string& label, const std::string& cmd, json args = json::object()) {
    // Returns a copy of the answer as it stands when `on_page_call` comes back. An answer given
    // later goes to the shared object and is not seen by the caller, so this suits commands that
    // answer at once.
    auto out = std::make_shared<answer>();
    app->on_page_call(label, ipc_message{app->invocation_key(label), cmd, std::move(args)},
                      invoke_responder{[out](bool ok, json value) {
                        *out = {out->count + 1, ok, std::move(value)};
                      }});
    return *out;
  }

  answer open_panel(const std::string& label) {
    // Sent from the main window, which must therefore be open and on the application's origin.
    return call("main", "plugin:webview|create_webview_window",
                {{"options", {{"label", label}, {"url", "index.html"}}}});
  }

  // Built in place, because the mutex inside makes the type neither copyable nor movable.
  std::optional<fake_application> app;
};

plugin recording_plugin(std::string name, std::vector<std::string>& log) {
  plugin p{.name = name, .commands = {}, .configure = {}};
  // The name is captured by value because the hooks outlive this function; the list is the
  // caller's and is captured by reference.
  p.configure = [&log, name](const plugin_setup& s) -> std::expected<void, error> {
    log.push_back("configure " + name + " " + s.settings.dump());
    return {};
  };
  p.on_window_event = [&log, name](const window_event& e) {
    log.push_back(name + " saw " + e.label + " " + std::to_string(static_cast<int>(e.kind)));
  };
  return p;
}

// An opener plug-in that records what it opens.
plugin recording_opener(std::vector<std::string>& opened) {
  // Only URLs are recorded. The callback for file paths reports success and leaves no trace.
  return opener_plugin(
      [&opened](const std::string& url) -> std::expected<void, error> {
        opened.push_back(url);
        return {};
      },
      [](const std::filesystem::path&) -> std::expected<void, error> { return {}; });
}

// The plug-in writes to a list of its own, so this test does not show that configuring comes
// before the platform. The failed-start test does: there a plug-in error leaves no `platform`
// entry.
TEST_F(ApplicationBase, ConfiguresThePluginsThenStartsThePlatformThenOpensTheConfiguredWindow) {
  std::vector<std::string> configured;
  builder b;
  b.add_plugin(recording_plugin("opener", configured));
  start(std::move(b));
  ASSERT_EQ(configured.size(), 1u);
  EXPECT_EQ(configured[0], "configure opener null"); // the configuration has no opener entry
  EXPECT_EQ(app->log, (std::vector<std::string>{"claim", "platform", "open main"}));
  EXPECT_EQ(app->webview_windows_snapshot(), (std::vector<std::string>{"main"}));
  EXPECT_EQ(call("main", "plugin:app|version").value, "0.2.1");
}

TEST_F(ApplicationBase, AFailedStartOpensNoWindow) {
  struct start_case {
    const char* name;
    std::function<void(builder&)> add;
    bool platform_fails;
    std::string message;
  };
  // The cases fail at three successive points: registering the plug-ins, configuring them, and
  // starting the platform. A plug-in's own error gets its name in front, while the platform's text
  // passes unchanged.
  const std::vector<start_case> cases = {
      {"a host plug-in named like a core one",
       [](builder& b) { b.add_plugin({.name = "window", .commands = {}, .configure = {}}); }, false,
       "plugin window registered twice"},
      {"a plug-in that rejects its settings",
       [](builder& b) {
         b.add_plugin({.name = "updater", .commands = {}, .configure = [](const plugin_setup&) {
                         return std::expected<void, error>(std::unexpected(error{"no pubkey"}));
                       }});
       },
       false, "plugin updater: no pubkey"},
      {"a platform that cannot start", [](builder&) {}, true, "cannot open the display"},
  };
  for (const auto& c : cases) {
    builder b;
    c.add(b);
    // A separate application for each case, since the fixture's `start` treats a failure as a test
    // failure.
    fake_application failing(std::move(b).take(), config::build_context(tests::fixture_assets));
    failing.platform_fails = c.platform_fails;
    auto started = failing.start();
    // This has to stop the test, because reading `error()` from a successful result is undefined.
    ASSERT_FALSE(started) << c.name;
    EXPECT_EQ(started.error().message, c.message) << c.name;
    EXPECT_TRUE(failing.webview_windows_snapshot().empty()) << c.name;
    // A plug-in failure stops the start before the platform is touched.
    EXPECT_EQ(std::ranges::count(failing.log, "platform"), c.platform_fails ? 1 : 0) << c.name;
  }
}

TEST_F(ApplicationBase, OpensWindowsWithWellFormedFreeLabelsOnly) {
  start();
  EXPECT_EQ(open_panel("panel-context").value, nullptr);
  // Two plain strings in braces make a JSON array; the library would build an object only if each
  // element were itself a pair starting with a string.
  EXPECT_EQ(call("panel-context", "plugin:window|get_all_windows").value, (json{"main", "panel-context"}));
  EXPECT_EQ(open_panel("panel-context").value, "a window with label `panel-context` already exists");
  // These are an empty label, a space, a letter outside ASCII and a dot. They go to `open_window`
  // directly, so the rule is shown to hold for the host as well as for pages.
  for (const char* label : {"", "panel context", "panel-ü", "panel.x"}) {
    WindowConfig config;
    config.label = label;
    auto opened = app->open_window(config);
    ASSERT_FALSE(opened) << label;
    EXPECT_EQ(opened.error().message,
              "Window labels may only include alphanumeric characters, `-`, `/`, `:` and "
              "`_`, and may not be empty.");
  }
  EXPECT_EQ(
      call("main", "plugin:webview|create_webview_window").value,
      "invalid args `options` for command `create_webview_window`: command create_webview_window missing "
      "required key options");
}

TEST_F(ApplicationBase, WindowCommandsActOnTheNamedWindowOrTheCallingOne) {
  start();
  open_panel("panel-x");
  // Without a `label` argument the command acts on the window that sent it; with one it acts on
  // the named window, whoever asks.
  EXPECT_TRUE(call("main", "plugin:window|set_title", {{"value", "Inbox"}}).ok);
  EXPECT_TRUE(call("main", "plugin:window|set_title", {{"value", "Details"}, {"label", "panel-x"}}).ok);
  EXPECT_EQ(app->window("main").title, "Inbox");
  EXPECT_EQ(app->window("panel-x").title, "Details");

  EXPECT_EQ(call("main", "plugin:window|minimize", {{"label", "nope"}}).value, "window not found: nope");
  EXPECT_EQ(call("main", "plugin:window|set_title", {{"value", 1}}).value,
            "invalid args `value` for command `set_title`: invalid type: number, expected a string");

  EXPECT_TRUE(call("panel-x", "plugin:window|toggle_maximize").ok);
  EXPECT_EQ(call("main", "plugin:window|is_maximized", {{"label", "panel-x"}}).value, true);
  // The internal toggle respects the resizable flag, so the main window stays unmaximized although
  // the command was sent.
  app->window("main").is_resizable = false;
  call("main", "plugin:window|internal_toggle_maximize");
  EXPECT_EQ(call("main", "plugin:window|is_maximized").value, false);

  // The fake's `close` just logs. The window stays open until its destroyed event is reported, as
  // the platform would do later.
  call("main", "plugin:window|close", {{"label", "panel-x"}});
  EXPECT_EQ(app->log.back(), "close panel-x");
  EXPECT_TRUE(app->window_close_request("main"));
  EXPECT_EQ(app->log.back(), "close main");
  EXPECT_EQ(app->window_close_request("gone").error().message, "window not found: gone");
}

TEST_F(ApplicationBase, ADestroyedWindowReachesListenersPluginsAndPagesAndIsReleasedOnTheNextTurn) {
  std::vector<std::string> seen;
  builder b;
  b.on_window_event([&](app_handle&, const window_event& e) {
    seen.push_back("host saw " + e.label + " " + std::to_string(static_cast<int>(e.kind)));
  });
  b.add_plugin(recording_plugin("updater", seen));
  start(std::move(b));
  open_panel("panel-x");
  // Both pages listen for any target, so the window that goes away is itself a listener when its
  // event is sent.
  for (const char* label : {"main", "panel-x"})
    ASSERT_TRUE(call(label, "plugin:event|listen",
                     {{"event", "zarim://destroyed"}, {"target", {{"kind", "Any"}}}, {"handler", 5}})
                    .ok);
  // Drops whatever the start and the opening of the panel recorded, so the comparison below covers
  // the destroy event alone.
  seen.clear();

  app->on_window_event("panel-x", window_event_kind::destroyed);
  const int destroyed = static_cast<int>(window_event_kind::destroyed);
  // The order counts here: the host's own listener hears of the event before the plug-ins do.
  EXPECT_EQ(seen, (std::vector<std::string>{"host saw panel-x " + std::to_string(destroyed),
                                            "updater saw panel-x " + std::to_string(destroyed)}));
  // The window has left the list at once, although its object is still alive until the next turn.
  EXPECT_EQ(app->webview_windows_snapshot(), (std::vector<std::string>{"main"}));
  ASSERT_EQ(app->window("main").scripts.size(), 1u);
  EXPECT_NE(app->window("main").scripts[0].find(R"("payload":{"label":"panel-x"})"), std::string::npos);
  EXPECT_NE(app->log.back(), "release panel-x"); // still inside its destroy handler
  app->run_posted();
  EXPECT_EQ(app->log.back(), "release panel-x");
  // One window is still open, so the loop must go on; destroying the last one further down ends it
  // with code 0.
  EXPECT_FALSE(app->ended);

  // A page call from the window that is gone is dropped unanswered.
  EXPECT_EQ(call("panel-x", "plugin:window|get_all_windows").count, 0);
  app->on_window_event("main", window_event_kind::destroyed);
  EXPECT_EQ(app->ended, 0);
}

TEST_F(ApplicationBase, ResizesReachTheWindowsOwnListenersOnly) {
  start();
  open_panel("panel-x");
  for (const char* label : {"main", "panel-x"})
    call(label, "plugin:event|listen",
         {{"event", "zarim://resize"}, {"target", {{"kind", "Any"}}}, {"handler", 2}});
  // The arguments are width, then height. In the script `height` comes first because the JSON
  // library sorts object keys.
  app->on_resized("panel-x", 420, 640);
  EXPECT_TRUE(app->window("main").scripts.empty());
  ASSERT_EQ(app->window("panel-x").scripts.size(), 1u);
  EXPECT_NE(app->window("panel-x").scripts[0].find(R"({"height":640,"width":420})"), std::string::npos);
}

TEST_F(ApplicationBase, PageCallbacksRunOnALaterTurnInOrderAndSkipWindowsThatAreGone) {
  start();
  open_panel("panel-x");
  app->run_page_callback("main", 7, {{"event", "Started"}});
  app->run_page_callback("main", 7, {{"event", "Finished"}});
  app->run_page_callback("panel-x", 7, {{"event", "Started"}});
  // The panel's callback was queued while it was open, so whether the window still exists has to
  // be checked when the job runs, not when it is posted.
  app->on_window_event("panel-x", window_event_kind::destroyed);
  EXPECT_TRUE(app->window("main").scripts.empty());
  app->run_posted();
  const auto& scripts = app->window("main").scripts;
  ASSERT_EQ(scripts.size(), 2u);
  // The test for the bridge object in front makes the script do nothing in a document that has no
  // bridge.
  EXPECT_EQ(scripts[0],
            R"(window.__ZARIM_IPC__ && window.__ZARIM_IPC__.runCallback(7, {"event":"Started"}))");
  EXPECT_NE(scripts[1].find("Finished"), std::string::npos);
}

TEST_F(ApplicationBase, CallsWithoutTheLaunchKeyOrFromRemotePagesAreNotRun) {
  start();
  answer dropped;
  // A wrong key gets no rejection either: the responder is not called, so the count stays 0.
  app->on_page_call("main", ipc_message{"wrong", "plugin:window|minimize", json::object()},
                    invoke_responder{[&](bool, json) { ++dropped.count; }});
  EXPECT_EQ(dropped.count, 0);
  // Each window has a key of its own: the main window's does not carry a panel's call.
  open_panel("panel-x");
  EXPECT_NE(app->invocation_key("panel-x"), app->invocation_key("main"));
  app->on_page_call("panel-x",
                    ipc_message{app->invocation_key("main"), "plugin:window|minimize", json::object()},
                    invoke_responder{[&](bool, json) { ++dropped.count; }});
  EXPECT_EQ(dropped.count, 0);
  // The panel's own key works, which shows that the call before failed because of the key and not
  // because of the window.
  EXPECT_EQ(call("panel-x", "plugin:app|version").count, 1);
  // A document of another origin in the window gets no answer, whatever key it holds.
  app->window("main").uri = "https://elsewhere.example/";
  EXPECT_EQ(call("main", "plugin:window|minimize").count, 0);
  // The last entry is still the opening of the panel, so none of the refused minimize calls
  // reached a window.
  EXPECT_EQ(app->log.back(), "open panel-x");
  // A window opened again under a closed one's label gets a new key.
  const std::string old_key = app->invocation_key("panel-x");
  app->on_window_event("panel-x", window_event_kind::destroyed);
  // Once the window is gone its label has no key, and an empty string is returned.
  EXPECT_EQ(app->invocation_key("panel-x"), "");
  open_panel("panel-x");
  EXPECT_NE(app->invocation_key("panel-x"), old_key);
}

// A host command that records each call and answers it.
builder recording_commands(std::vector<std::string>& seen) {
  builder b;
  b.invoke_handler([&seen](app_handle&, invoke_call& call) {
    // Null when the payload is raw bytes and not JSON, in which case the entry reads `bytes`.
    const auto* args = std::get_if<json>(&call.payload);
    seen.push_back(call.window_label + " " + call.command + " " + (args ? args->dump() : "bytes"));
    // Answers inside the call, so a test can read the result as soon as `on_page_call` returns.
    // Returning true then marks the command as taken.
    call.responder.resolve(nullptr);
    return true;
  });
  return b;
}

TEST_F(ApplicationBase, RawCallsPassTheSameKeyOriginAndAccessChecksAsMessages) {
  std::vector<std::string> seen;
  start(recording_commands(seen));
  // Bytes for `contents`, then the other arguments.
  auto raw = [&](const std::string& key, const std::string& cmd) {
    // The body is three bytes followed by JSON text. The header `contents=3` gives the first three
    // to the argument `contents`, and the rest supplies `path`, so the handler sees one object
    // holding both.
    std::string body = std::string("\x01\x02\x03") + R"({"path":"/d/a.bin"})";
    auto out = std::make_shared<answer>();
    app->on_page_call(
        "main",
        raw_call_message({key, cmd, "contents=3", ""}, std::vector<std::uint8_t>(body.begin(), body.end())),
        invoke_responder{[out](bool ok, json value) {
          *out = {out->count + 1, ok, std::move(value)};
        }});
    return *out;
  };
  const std::string key = app->invocation_key("main");

  answer admitted = raw(key, "save");
  EXPECT_EQ(admitted.count, 1);
  EXPECT_TRUE(admitted.ok);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], R"(main save {"contents":{"bytes":[1,2,3],"subtype":null},"path":"/d/a.bin"})");

  EXPECT_EQ(raw("wrong", "save").count, 0);
  // The refusals differ: a wrong key or origin is dropped silently, while a command outside the
  // access list is answered with an error. The handler is reached in neither case.
  answer denied = raw(key, "plugin:window|set_size");
  EXPECT_EQ(denied.count, 1);
  EXPECT_FALSE(denied.ok);
  EXPECT_EQ(denied.value, "Command plugin:window|set_size not allowed by ACL");

  app->window("main").uri = "https://elsewhere.example/";
  EXPECT_EQ(raw(key, "save").count, 0);
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ApplicationBase, ALargeArgumentsTextIsReadOffTheMainThreadAndItsCallKeepsItsPlace) {
  std::vector<std::string> seen;
  start(recording_commands(seen));
  open_panel("panel-x");
  seen.clear();
  // Sized up front, one slot for each call sent before the wait, so late answers write to slots
  // that stay in place.
  std::vector<answer> answers(4);
  // `json_text` carries the arguments as text that has not been read yet, which leaves the parsing
  // to the application.
  auto send = [&](const std::string& label, const std::string& cmd, std::string text, std::size_t slot) {
    app->on_page_call(label, ipc_message{app->invocation_key(label), cmd, json_text{std::move(text)}},
                      invoke_responder{[&answers, slot](bool ok, json value) {
                        answers[slot] = {answers[slot].count + 1, ok, std::move(value)};
                      }});
  };
  // The wrapping `{"text":""}` adds 11 characters, so the whole text is longer than
  // `read_aside_from`.
  const std::string large = json{{"text", std::string(read_aside_from, 'x')}}.dump();
  send("main", "large", large, 0);
  send("main", "small", R"({"n":1})", 1);
  // An opening brace and then spaces: long enough to be read aside, yet not valid JSON.
  send("main", "broken", "{" + std::string(read_aside_from, ' '), 2);
  send("panel-x", "other", "{}", 3);
  // The other window's call is not held up; the main window's wait for the large text.
  EXPECT_EQ(seen, std::vector<std::string>{"panel-x other {}"});
  // The broken call is the last one waiting for the main window, so once it is answered the large
  // and the small call before it have run.
  ASSERT_TRUE(app->run_posted_until([&] { return answers[2].count == 1; }));
  // The small call was ready at once but follows the large one, so calls of one window keep their
  // order. The broken one does not appear, as it is rejected before the handler.
  EXPECT_EQ(seen,
            (std::vector<std::string>{"panel-x other {}", "main large " + large, R"(main small {"n":1})"}));
  EXPECT_FALSE(answers[2].ok);
  EXPECT_EQ(answers[2].value,
            "invalid args for command `broken`: the IPC call's arguments are not valid JSON");
  // With nothing waiting, a small call runs at once again.
  send("main", "after", "[]", 1);
  EXPECT_EQ(seen.back(), "main after []");
}

TEST_F(ApplicationBase, LoadsOutsideTheApplicationOriginAreRefusedAndHttpOnesGoToTheOpener) {
  std::vector<std::string> opened;
  builder b;
  b.add_plugin(recording_opener(opened));
  start(std::move(b));
  struct load_case {
    const char* uri;
    bool stays;
    bool opened;
  } cases[] = {
      {"zarim://localhost/index.html#/mail", true, false},
      {"ZARIM://localhost/assets/app.js", true, false},
      {"blob:zarim://localhost/5b1c", true, false},
      {"about:srcdoc", true, false},
      {"https://elsewhere.example/form", false, true},
      // The opener opens only the schemes as its scope spells them.
      {"HTTP://elsewhere.example/", false, false},
      {"zarim://localhost.elsewhere.example/", false, false},
      {"blob:https://elsewhere.example/5b1c", false, false},
      {"file:///etc/passwd", false, false},
      {"javascript:alert(1)", false, false},
      {"data:text/html,<p>x", false, false},
  };
  // `on_navigation` returns true when the window may load the address itself. A `blob:` address is
  // judged by the origin inside it, and `localhost.elsewhere.example` must fail although it begins
  // like the application's host. The application's scheme matches in capitals, while the opener
  // does not take `HTTP`.
  for (const auto& c : cases) {
    opened.clear();
    EXPECT_EQ(app->on_navigation(c.uri), c.stays) << c.uri;
    EXPECT_EQ(opened.size(), c.opened ? 1u : 0u) << c.uri;
  }
}

TEST_F(ApplicationBase, OutsideLinksGoThroughTheOpenersTestAndDropsJoinTheFsPaths) {
  std::vector<std::string> opened;
  // The host keeps a pointer to the scope it registers, so the test can ask the same object that
  // the application adds dropped paths to.
  auto picked = std::make_shared<fs_scope>();
  builder b;
  b.manage(picked);
  b.add_plugin(recording_opener(opened));
  start(std::move(b));
  app->on_outside_link("https://example.org/help");
  // The opener's scope refuses this address, so it leaves no entry in the list.
  app->on_outside_link("file:///etc/passwd");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/help"}));

  const auto dir = std::filesystem::temp_directory_path() / "application-base-drop";
  // The folder must really exist to be recognised as one when it is dropped. What is inside it
  // then passes, even `a.txt`, which is not created, while its neighbour does not.
  std::filesystem::create_directories(dir / "inner");
  app->on_files_dropped("main", {dir}, {});
  EXPECT_TRUE(picked->check((dir / "inner" / "a.txt").string()));
  EXPECT_FALSE(picked->check((dir.parent_path() / "other.txt").string()));
  std::filesystem::remove_all(dir);
}

TEST_F(ApplicationBase, AFileDroppedOnAWindowJoinsTheFsPathsAndReachesThatWindowsListenersOnly) {
  auto picked = std::make_shared<fs_scope>();
  builder b;
  b.manage(picked);
  start(std::move(b));
  open_panel("panel-x");
  for (const char* label : {"main", "panel-x"})
    call(label, "plugin:event|listen",
         {{"event", "zarim://drag-drop"}, {"target", {{"kind", "Any"}}}, {"handler", 3}});
  // A `u8` literal tells the path class that the text is UTF-8, so it is converted properly where
  // native paths use another encoding.
  const auto file = std::filesystem::temp_directory_path() / "application-base-drop" / u8"Offer é.pdf";
  // The page knows paths as UTF-8, whatever the platform's own narrow encoding.
  const std::string name = zarim::shell::path_utf8(file);
  // Checked before the drop as well, so that passing afterwards can be put down to the drop.
  EXPECT_FALSE(picked->check(name));
  app->on_files_dropped("main", {file}, {320.5, 200.25});
  EXPECT_TRUE(picked->check(name));
  EXPECT_TRUE(app->window("panel-x").scripts.empty());
  ASSERT_EQ(app->window("main").scripts.size(), 1u);
  const std::string payload = json{{"paths", {name}}, {"position", {{"x", 320.5}, {"y", 200.25}}}}.dump();
  EXPECT_NE(app->window("main").scripts[0].find(payload), std::string::npos)
      << app->window("main").scripts[0];
}

TEST_F(ApplicationBase, ATaskThatThrowsRejectsItsCallAndThePoolGoesOn) {
  start();
  std::promise<json> rejected;
  // A resolved call would leave the promise unset, and the wait below would then time out and fail
  // the test.
  invoke_responder responder{[&](bool ok, json value) {
    if (!ok) rejected.set_value(std::move(value));
  }};
  // The byte `\xe9` on its own is not valid UTF-8, and the JSON library throws by default when it
  // writes out such a string. The test compares the value itself and does not dump it.
  app->spawn_call(responder, [] { throw std::runtime_error("bad \xe9 byte"); });
  auto answer = rejected.get_future();
  ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(answer.get(), "bad \xe9 byte");

  // A plain task that throws ends alone; the pool still runs the next one.
  std::promise<void> next;
  // This task has no responder, so its exception has nowhere to go and must not end the thread
  // that runs it.
  app->spawn([] { throw std::runtime_error("lost"); });
  app->spawn([&] { next.set_value(); });
  EXPECT_EQ(next.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

TEST_F(ApplicationBase, ASecondStartHandsOverAndOpensNothingAndTheFirstComesToTheFront) {
  std::vector<std::string> configured;
  builder b;
  b.add_plugin(recording_plugin("opener", configured));
  // Built by hand and not through `start`, because `another_instance` has to be set between
  // building and starting.
  app.emplace(std::move(b).take(), config::build_context(tests::fixture_assets));
  app->another_instance = true;
  // Handing over counts as a successful start, so the caller has to ask `handed_over` to know that
  // no window was opened. The log ends at the claim: plug-ins and platform are not touched.
  ASSERT_TRUE(app->start());
  EXPECT_TRUE(app->handed_over());
  EXPECT_EQ(app->log, std::vector<std::string>{"claim"});
  EXPECT_TRUE(configured.empty());

  app.reset();
  start();
  EXPECT_FALSE(app->handed_over());
  open_panel("panel-x");
  // The main window is preferred although the panel was opened later. Once it is destroyed, the
  // remaining window is focused instead.
  app->on_second_instance({"zarim"});
  EXPECT_EQ(app->log.back(), "focus main");
  app->on_window_event("main", window_event_kind::destroyed);
  app->on_second_instance({"zarim"});
  EXPECT_EQ(app->log.back(), "focus panel-x");
}

} // namespace
