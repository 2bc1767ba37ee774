/*
 * Tests the function that takes a page's command by name, checks its arguments, carries it out and
 * answers through a responder. The fixture registers a connector, a fake launcher and an in-memory
 * credential store with a fake app, and its helper sends one command and waits for the answer if
 * the command was taken. The tests then compare that answer with what the store, the launcher and
 * the window zooms recorded, so a refused call can be shown to have had no effect. Store work runs
 * on other threads, which the fixture joins before its members are destroyed.
 */
#include "fake_app.hpp"
#include "fake_launcher.hpp"
#include "shell/credential_store.hpp"
#include "src/lib/app_invoke_handler.hpp"
#include "src/lib/connector.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

using nlohmann::json;
using zarim::shell::invoke_payload;
using zarim::shell::raw_payload;

// A credential store in memory that logs every backend call.
class memory_store final : public zarim::shell::credential_store {
public:
  std::map<std::string, std::string> entries;
  std::vector<std::string> calls;
  // Reads and writes add to this but deletes do not, so its entries stop lining up with `calls`
  // once a delete has run.
  std::vector<std::thread::id> threads;
  // When set, a read waits for it.
  std::shared_future<void> hold;

protected:
  std::expected<std::optional<std::string>, zarim::shell::error> read_entry(std::string_view key) override {
    // A default-made future is not valid and must not be waited on, so a store without a hold goes
    // straight on. The wait comes before the logging, so a held read is not in `calls` yet.
    if (hold.valid()) hold.wait();
    threads.push_back(std::this_thread::get_id());
    calls.push_back("read " + std::string(key));
    auto it = entries.find(std::string(key));
    // A missing key is a success without a value, not an error; the page sees it as null.
    if (it == entries.end()) return std::nullopt;
    return it->second;
  }
  std::expected<void, zarim::shell::error> write_entry(std::string_view key,
                                                       std::string_view value) override {
    threads.push_back(std::this_thread::get_id());
    calls.push_back("write " + std::string(key));
    entries[std::string(key)] = value;
    return {};
  }
  std::expected<void, zarim::shell::error> delete_entry(std::string_view key) override {
    calls.push_back("delete " + std::string(key));
    entries.erase(std::string(key));
    return {};
  }
};

// `handled` is what the table returned, while `ok` and `value` come from the responder, so a call
// that was taken but never answered shows as handled with an empty `ok`.
struct answer {
  bool handled = false;
  std::optional<bool> ok; // nothing: no answer was given
  json value;
};

// The registry gets the launcher and the store under their interface types, while the fixture
// keeps the concrete pointers to read their logs. Member initializers run before the constructor's
// body, so both exist when they are registered although they are declared last.
struct CommandTable : ::testing::Test {
  CommandTable() {
    app.registry.manage(std::make_shared<zarim::Connector>());
    app.registry.manage<zarim::shell::process_launcher>(launcher);
    app.registry.manage<zarim::shell::credential_store>(store);
  }
  // Members are destroyed after this body, so joining here keeps the store and the launcher alive
  // for tasks still running. The channels are closed first, since a task waiting on an open one
  // would keep the join from returning.
  ~CommandTable() override {
    launcher->close_channels();
    app.join_tasks();
  }

  // Makes the call and, when the table took it, waits for its answer (the store's commands are
  // answered from the task pool).
  answer call(std::string command, invoke_payload payload = json::object()) {
    // The responder holds its own copies of these shared pointers, so an answer that arrives after
    // the wait below has given up still writes to live memory.
    auto result = std::make_shared<answer>();
    auto answers = std::make_shared<int>(0);
    auto done = std::make_shared<std::promise<void>>();
    zarim::shell::invoke_call call{std::move(command), std::move(payload), "main",
                                   zarim::shell::invoke_responder([=](bool ok, json value) {
                                     // The promise is set last, so whoever wakes from the wait
                                     // sees the finished count and result.
                                     ++*answers;
                                     result->ok = ok;
                                     result->value = std::move(value);
                                     done->set_value();
                                   })};
    const bool handled = zarim::app_invoke_handler(app, call);
    // A call that was not taken gets no answer, and waiting for one would cost the full five
    // seconds.
    if (handled) {
      EXPECT_EQ(done->get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
    }
    EXPECT_LE(*answers, 1);
    result->handled = handled;
    return *result;
  }

  zarim::testing::fake_app app;
  std::shared_ptr<zarim::testing::fake_launcher> launcher = std::make_shared<zarim::testing::fake_launcher>();
  std::shared_ptr<memory_store> store = std::make_shared<memory_store>();
};

// The names differ from real commands by case, a trailing space or newline, a prefix or a cut-off
// end, so a table that trims, folds case or compares prefixes fails here.
TEST_F(CommandTable, UnknownNamesAreLeftToTheShellUnanswered) {
  for (const char* name : {"Secure_get", "secure_get ", "SECURE_SET", "secure", "connector_running\n", "",
                           "plugin:secure_get", "start_connector_"}) {
    auto result = call(name, json{{"key", "k"}});
    EXPECT_FALSE(result.handled) << name;
    EXPECT_FALSE(result.ok.has_value()) << name;
  }
  EXPECT_TRUE(store->calls.empty());
  EXPECT_TRUE(launcher->log.empty());
}

// A null argument counts as present with the wrong type, while an array payload has no keys at all
// and so counts as missing the key.
TEST_F(CommandTable, RejectsBadArgumentsBeforeTheActionRuns) {
  const json no_device = {{"apiUrl", "https://api.example.test"}, {"key", "k"}};
  struct rejection {
    std::string command;
    invoke_payload payload;
    std::string message;
  };
  const rejection cases[] = {
      {"secure_set", json{{"key", "k"}},
       "invalid args `value` for command `secure_set`: command secure_set missing required key value"},
      {"secure_set", json{{"Key", "k"}, {"value", "v"}},
       "invalid args `key` for command `secure_set`: command secure_set missing required key key"},
      {"start_connector", no_device,
       "invalid args `device` for command `start_connector`: command start_connector missing required key "
       "device"},
      {"secure_get", json{{"key", 5}},
       "invalid args `key` for command `secure_get`: invalid type: number, expected a string"},
      {"secure_delete", json{{"key", nullptr}},
       "invalid args `key` for command `secure_delete`: invalid type: null, expected a string"},
      {"secure_set", json{{"key", "k"}, {"value", json::array()}},
       "invalid args `value` for command `secure_set`: invalid type: array, expected a string"},
      {"secure_get", json::array({"k"}),
       "invalid args `key` for command `secure_get`: command secure_get missing required key key"},
      {"secure_get", raw_payload{"key=k"},
       "invalid args `key` for command `secure_get`: command secure_get expected a value for key key but the "
       "IPC "
       "call used a bytes payload"},
  };
  for (const auto& c : cases) {
    auto result = call(c.command, c.payload);
    EXPECT_TRUE(result.handled) << c.command;
    // `ok` is an optional, and an empty one does not equal false, so this also fails when no
    // answer came.
    EXPECT_EQ(result.ok, false) << c.message;
    EXPECT_EQ(result.value, c.message);
  }
  EXPECT_TRUE(store->calls.empty());
  EXPECT_TRUE(launcher->log.empty());
}

// These commands need no arguments, so even a null or a bytes payload must not make them fail.
// Stopping when nothing runs is a success as well.
TEST_F(CommandTable, ConnectorQueriesTakeAnyArguments) {
  for (invoke_payload payload : {invoke_payload{json::object()}, invoke_payload{json{{"x", 1}}},
                                 invoke_payload{json(nullptr)}, invoke_payload{raw_payload{"bytes"}}}) {
    auto stop = call("stop_connector", payload);
    EXPECT_EQ(stop.ok, true);
    EXPECT_EQ(stop.value, nullptr);
    auto running = call("connector_running", payload);
    EXPECT_EQ(running.ok, true);
    EXPECT_EQ(running.value, false);
  }
}

// The same key is read before and after the write, giving null and then `session`; the unknown
// `extra` argument is ignored.
TEST_F(CommandTable, AnswersEachCommandWithItsValue) {
  EXPECT_EQ(call("secure_get", json{{"key", "pelu.auth"}}).value, nullptr);
  auto set = call("secure_set", json{{"key", "pelu.auth"}, {"value", "session"}, {"extra", 1}});
  EXPECT_EQ(set.ok, true);
  EXPECT_EQ(set.value, nullptr);
  EXPECT_EQ(call("secure_get", json{{"key", "pelu.auth"}}).value, "session");
  EXPECT_EQ(call("secure_delete", json{{"key", "pelu.auth"}}).value, nullptr);

  auto start = call("start_connector", json{{"apiUrl", "https://a.test"}, {"key", "k"}, {"device", "d"}});
  EXPECT_EQ(start.ok, true);
  EXPECT_EQ(start.value, nullptr);
  EXPECT_EQ(call("connector_running").value, true);
  EXPECT_EQ(call("stop_connector").value, nullptr);
  EXPECT_EQ(call("connector_running").value, false);
}

TEST_F(CommandTable, FailuresRejectWithTheirOwnText) {
  launcher->fail_next_spawn = true;
  auto start = call("start_connector", json{{"apiUrl", "https://a.test"}, {"key", "k"}, {"device", "d"}});
  EXPECT_EQ(start.ok, false);
  EXPECT_EQ(start.value, "No such file or directory");

  // 514 characters is one past the limit of 513 named in the message.
  auto set = call("secure_set", json{{"key", std::string(514, 'k')}, {"value", "v"}});
  EXPECT_EQ(set.ok, false);
  EXPECT_EQ(set.value, "Attribute 'user' is longer than platform limit of 513 chars");
  EXPECT_TRUE(store->calls.empty()) << "limits are checked before the store is called";
}

// The zoom reaches the calling window's view; a factor the zoom control cannot give is refused
// before any view is touched.
TEST_F(CommandTable, SetZoomScalesTheCallingWindowWithinTheProductRange) {
  app.windows["main"] = true;
  // Both ends of the range are allowed, so 0.7 and 1.5 themselves must pass.
  for (double factor : {0.7, 1.0, 1.5}) {
    auto set = call("set_zoom", json{{"factor", factor}});
    EXPECT_EQ(set.ok, true) << factor;
    EXPECT_EQ(set.value, nullptr);
    EXPECT_EQ(app.zooms.at("main"), factor);
  }
  // Without this the zooms set above would hide whether a refused factor was applied.
  app.zooms.clear();
  const std::string bad = "invalid args `factor` for command `set_zoom`: ";
  const std::pair<json, std::string> refused[] = {
      {json::object(), bad + "command set_zoom missing required key factor"},
      {json{{"factor", "1.5"}}, bad + "expected a number"},
      {json{{"factor", 0}}, bad + "expected a zoom from 0.7 to 1.5"},
      {json{{"factor", 1.6}}, bad + "expected a zoom from 0.7 to 1.5"},
      {json{{"factor", -1}}, bad + "expected a zoom from 0.7 to 1.5"},
  };
  for (const auto& [args, message] : refused) {
    auto set = call("set_zoom", args);
    EXPECT_EQ(set.ok, false) << args.dump();
    EXPECT_EQ(set.value, message);
  }
  EXPECT_TRUE(app.zooms.empty());
}

TEST_F(CommandTable, StoreCommandsAnswerLaterFromThePoolInTheOrderTheyCame) {
  std::promise<void> release;
  store->hold = release.get_future().share();
  // Unlike the fixture's helper this does not wait, which would block on the held read.
  auto send = [&](std::string command, json args, std::promise<json>& answer) {
    zarim::shell::invoke_call c{
        std::move(command), std::move(args), "main",
        zarim::shell::invoke_responder([&answer](bool, json value) { answer.set_value(std::move(value)); })};
    return zarim::app_invoke_handler(app, c);
  };
  std::promise<json> read, write;
  ASSERT_TRUE(send("secure_get", {{"key", "k"}}, read));
  ASSERT_TRUE(send("secure_set", {{"key", "k"}, {"value", "v"}}, write));
  auto read_answer = read.get_future();
  auto write_answer = write.get_future();
  // The table returned while the store is still busy, and the write waits for the read before it.
  EXPECT_EQ(read_answer.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  // No further wait is needed: the 50 ms above already gave a write that overtook the read time to
  // show.
  EXPECT_EQ(write_answer.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
  release.set_value();
  EXPECT_EQ(read_answer.get(), nullptr);
  EXPECT_EQ(write_answer.get(), nullptr);
  // Both answers are in, so the pool is done with these lists and they can be read without a lock.
  EXPECT_EQ(store->calls, (std::vector<std::string>{"read k", "write k"}));
  for (auto id : store->threads)
    EXPECT_NE(id, std::this_thread::get_id());
}

} // namespace
