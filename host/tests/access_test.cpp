/*
 * Drives the dispatcher with made-up calls and checks what the page gets back. The fixture pairs
 * the application's configured access list with small fake plug-ins and a stub host handler, so
 * refusals come from the configured rules while the commands themselves do nothing real. `call`
 * builds a dispatcher, sends one message and returns the recorded outcome; tests that need a
 * missing handler or malformed arguments build the dispatcher themselves. A final table test
 * exercises the glob patterns alone.
 */
#include "config/access_list.hpp"
#include "shell/dispatch.hpp"

#include "tests/null_app.hpp"

#include <gtest/gtest.h>

namespace {

using namespace zarim::shell;
using zarim::tests::null_app;

// What a page got back: nothing, an answer, or a refusal text.
struct outcome {
  // Counted, not flagged, so that a dropped call (0) and a double answer (2) both differ from a
  // proper one.
  int answers = 0;
  bool ok = false;
  nlohmann::json value;
};

class Dispatch : public testing::Test {
protected:
  Dispatch() {
    plugin window{.name = "window", .commands = {}, .configure = {}};
    for (const char* name : {"minimize", "is_maximized"}) {
      // The handler captures the fixture to count its runs, which lets tests prove that a refused
      // call never reached a plug-in.
      window.commands[name] = [this](app_handle&, command_call& call) {
        ++plugin_runs;
        call.responder.resolve("ran");
      };
    }
    window.commands["set_title"] = [](app_handle&, command_call&) {
      throw std::runtime_error("no such window");
    };
    // Present but without commands, so a permitted fs command gets as far as the lookup and fails
    // there with "not found".
    plugin fs{.name = "fs", .commands = {}, .configure = {}};
    plugins = {std::move(window), std::move(fs)};
  }

  outcome call(const std::string& cmd, const std::string& label = "main",
               const std::string& page = "zarim://localhost/index.html",
               const std::string& key = "launch-key", invoke_handler handler = nullptr) {
    if (!handler) {
      // Returning false means the name is unknown to the host, which the dispatcher reports as
      // "not found".
      handler = [](app_handle&, invoke_call& c) {
        if (c.command != "secure_get") return false;
        c.responder.resolve("secret");
        return true;
      };
    }
    dispatcher d{access, plugins, handler};
    outcome o;
    // The caller side always expects "launch-key", so passing another `key` makes the two differ.
    // The responder writes to the local `o`, so the answer must arrive before `dispatch` returns.
    d.dispatch(app, ipc_message{key, cmd, nlohmann::json::object()}, caller{label, label, page, "launch-key"},
               invoke_responder{[&](bool ok, nlohmann::json v) {
                 ++o.answers;
                 o.ok = ok;
                 o.value = std::move(v);
               }});
    return o;
  }

  AccessList access = zarim::config::build_access_list();
  std::vector<plugin> plugins;
  null_app app;
  int plugin_runs = 0;
};

struct access_case {
  const char* cmd;
  const char* label;
  const char* page;
  /// The answer's value: a text the page resolves with, or the exact refusal.
  bool admitted;
  const char* answer;
};

// The fragment shows that this part of an address does not affect the origin check.
constexpr const char* local = "zarim://localhost/index.html#panel=context";

TEST_F(Dispatch, AdmitsOrRefusesEachCallByKeyLabelAndOrigin) {
  // The texts tell two stages apart: "not allowed by ACL" is a refusal by the access rules, while
  // "not found" means the call passed them but had no command to run. Labels show that `panel`
  // without its hyphen fails while `panel-` passes, and the addresses vary scheme, host, port and
  // user part around the one accepted origin. The trailing space in "secure_get " is kept, hence
  // the double space in its refusal.
  const access_case cases[] = {
      {"plugin:window|minimize", "main", local, true, "ran"},
      {"plugin:window|minimize", "Main", local, false, "Command plugin:window|minimize not allowed by ACL"},
      {"plugin:window|minimize", "panel", local, false, "Command plugin:window|minimize not allowed by ACL"},
      {"plugin:window|minimize", "msg-", local, true, "ran"},
      {"plugin:window|minimize", "panel-", local, true, "ran"},
      {"plugin:window|minimize", "panel-context", local, true, "ran"},
      {"plugin:window|minimize", "xmain", local, false, "Command plugin:window|minimize not allowed by ACL"},
      {"plugin:window|is_maximized", "msg-7", local, true, "ran"},
      {"secure_get", "settings", local, true, "secret"},
      {"plugin:window|minimize", "settings", local, false,
       "Command plugin:window|minimize not allowed by ACL"},
      {"secure_get", "main", "https://elsewhere.example/", false, "Command secure_get not allowed by ACL"},
      {"plugin:window|minimize", "main", "https://elsewhere.example/", false,
       "Command plugin:window|minimize not allowed by ACL"},
      {"secure_get", "main", "zarim://localhost.elsewhere.example/index.html", false,
       "Command secure_get not allowed by ACL"},
      {"secure_get", "main", "zarim://localhostx/", false, "Command secure_get not allowed by ACL"},
      {"secure_get", "main", "zarim://localhost:8080/", false, "Command secure_get not allowed by ACL"},
      {"secure_get", "main", "http://localhost/", false, "Command secure_get not allowed by ACL"},
      {"secure_get", "main", "", false, "Command secure_get not allowed by ACL"},
      {"plugin:window|minimize", "main", "zarim://user@localhost/", false,
       "Command plugin:window|minimize not allowed by ACL"},
      {"plugin:fs|scope-app-index", "main", local, false, "Command scope-app-index not found"},
      {"plugin:fs|scope-app-recursive", "panel-x", local, false, "Command scope-app-recursive not found"},
      {"plugin:menu|popup", "main", local, false, "Command popup not found"},
      {"plugin:window|set_title", "main", local, false, "no such window"},
      {"Secure_get", "main", local, false, "Command Secure_get not found"},
      {"secure_get ", "main", local, false, "Command secure_get  not found"},
      {"plugin:window|maximize", "main", local, false, "Command plugin:window|maximize not allowed by ACL"},
      {"plugin:window", "main", local, false, "Command plugin:window not allowed by ACL"},
      {"plugin:opener|open_path", "main", local, false, "Command plugin:opener|open_path not allowed by ACL"},
  };
  for (const auto& c : cases) {
    outcome o = call(c.cmd, c.label, c.page);
    EXPECT_EQ(o.answers, 1) << c.cmd << " " << c.label;
    EXPECT_EQ(o.ok, c.admitted) << c.cmd << " " << c.label << " " << c.page;
    EXPECT_EQ(o.value, c.answer) << c.cmd << " " << c.label << " " << c.page;
  }
}

TEST_F(Dispatch, NoPageMayCallTheShellPlugin) {
  for (const char* command : {"execute", "spawn", "kill", "stdin_write", "open"}) {
    for (const char* label : {"main", "msg-1", "panel-context"}) {
      std::string key = std::string("plugin:shell|") + command;
      // The fixture has no shell plug-in, yet the expected text is not "not found", so the access
      // rules must refuse the call before any lookup.
      EXPECT_EQ(call(key, label).value, "Command " + key + " not allowed by ACL");
    }
  }
}

TEST_F(Dispatch, ACallWithoutTheInvocationKeyIsDroppedUnanswered) {
  // Empty, one character short and wrong case: only an exact match counts.
  for (const char* key : {"", "launch-ke", "LAUNCH-KEY"}) {
    outcome o = call("plugin:window|minimize", "main", local, key);
    EXPECT_EQ(o.answers, 0);
  }
  EXPECT_EQ(plugin_runs, 0);
}

TEST_F(Dispatch, ArgumentsThatAreNotJsonAreRefusedWithATextThatSaysSo) {
  dispatcher d{access, plugins, nullptr};
  for (const char* cmd : {"secure_get", "plugin:window|minimize"}) {
    std::string refusal;
    // A discarded value is what nlohmann's parser yields for bad input when exceptions are off.
    d.dispatch(app, ipc_message{"k", cmd, nlohmann::json(nlohmann::json::value_t::discarded)},
               caller{"main", "main", local, "k"},
               invoke_responder{[&](bool, nlohmann::json v) { refusal = v; }});
    EXPECT_EQ(refusal, std::string("invalid args for command `") + cmd +
                           "`: the IPC call's arguments are not valid JSON");
  }
  EXPECT_EQ(plugin_runs, 0);
}

TEST_F(Dispatch, HostCommandsWithoutATableAreNotFound) {
  dispatcher d{access, plugins, nullptr};
  std::string refusal;
  d.dispatch(app, ipc_message{"k", "secure_get", nlohmann::json::object()},
             caller{"main", "main", local, "k"},
             invoke_responder{[&](bool, nlohmann::json v) { refusal = v; }});
  EXPECT_EQ(refusal, "Command secure_get not found");
}

TEST_F(Dispatch, AGrantHeldTwiceRunsTheCommandOnce) {
  // Checks the premise first: two grants must really cover this command, or the single run below
  // would prove nothing.
  ASSERT_EQ(access.granted_commands.at("plugin:window|is_maximized").size(), 2u);
  EXPECT_EQ(call("plugin:window|is_maximized").answers, 1);
  EXPECT_EQ(plugin_runs, 1);
}

// A star may match nothing, as in `msg-*` with "msg-". `ab*ba` rejects "aba" because the fixed
// ends may not share the b: the shortest match is "abba".
TEST(GlobPattern, MatchesTheWholeLabelCaseSensitively) {
  struct glob_case {
    const char* pattern;
    const char* text;
    bool matches;
  } cases[] = {
      {"main", "main", true},     {"main", "Main", false},
      {"main", "main2", false},   {"msg-*", "msg-", true},
      {"msg-*", "msg-1", true},   {"msg-*", "msg", false},
      {"msg-*", "xmsg-1", false}, {"a*b*c", "aXbYc", true},
      {"a*b*c", "acb", false},    {"*", "", true},
      {"ab*ba", "aba", false},    {"https://*", "https://x/y", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(glob_pattern::compile(c.pattern)->matches(c.text), c.matches) << c.pattern << " " << c.text;
}

} // namespace
