/*
 * Takes the updater plugin through configuration, check, download and install against a local
 * HTTPS server, with a small app object in place of the real one. The id returned by `check` goes
 * into `download`, and the id returned by that goes into `install` together with the first. The
 * ids belong to the page that asked for them, so another page, or the same one after its window is
 * destroyed, cannot use them. The steps share one plugin and one app and depend on their order.
 */
#include "shell/app_handle.hpp"
#include "shell/updater/plugin.hpp"

#include "support.hpp"

#include <gtest/gtest.h>

namespace {

using namespace zarim::shell;
using nlohmann::json;
using zarim::test::http_answer;

// Runs tasks at once and records the page callbacks.
class recording_app final : public app_handle {
public:
  state_registry& state() override { return state_; }
  std::vector<std::string> webview_windows_snapshot() const override { return {}; }
  std::expected<void, error> window_close_request(std::string_view) override { return {}; }
  std::expected<void, error> set_window_zoom(std::string_view, double) override { return {}; }
  // Running the task inside the call means that a command has finished when it returns, so the
  // test never waits.
  void spawn(std::function<void()> task) override { task(); }
  void run_page_callback(std::string label, std::uint64_t callback, json payload) override {
    callbacks.push_back({{"label", label}, {"callback", callback}, {"payload", payload}});
  }
  std::vector<json> callbacks;

private:
  state_registry state_;
};

struct answer {
  bool ok = false;
  json value;
};

answer call(plugin& p, recording_app& app, const std::string& command, json args,
            const std::string& label = "main") {
  answer out;
  // The responder writes to the local `out` by reference, which works because the answer arrives
  // before this function returns. Without an answer, `ok` stays false and the value null.
  command_call c{std::move(args), label, invoke_responder{[&](bool ok, json value) {
                   out = {ok, std::move(value)};
                 }}};
  p.commands.at(command)(app, c);
  return out;
}

TEST(UpdaterPlugin, ConfiguresFromItsEntryAndRunsTheCommandsForTheCallingPage) {
  zarim::test::temp_dir dir;
  zarim::test::minisign_key key(dir.path());
  zarim::test::tls_server server;
  // Signed correctly but without an installer's first bytes, so `install` gets as far as the
  // format check and starts nothing.
  const std::string text = "signed text, not an installer";
  json record = {
      {"version", "0.3.0"},
      {"platforms", {{"linux-x86_64", {{"url", server.url("/file")}, {"signature", key.sign(text)}}}}}};
  // The path is the endpoint template filled with the target "linux" and the package version
  // 0.2.1; a wrong value would meet the server's 404.
  server.answer("/u/linux/0.2.1", http_answer(200, "OK", record.dump()));
  server.answer("/file", http_answer(200, "OK", text, "text/plain"));

  PackageInfo package{"Zarim", {0, 2, 1, {}, {}}, "", "", ""};
  plugin p = updater::make_updater_plugin();
  const updater::trust tls = zarim::test::localhost_trust();
  // The server's certificate is self-signed, so `check` depends on this entry being matched to the
  // host. The mixed case shows that the match ignores letter case.
  const TrustedCertificate backend{"LocalHost", tls.certificate};
  nlohmann::ordered_json insecure = {{"endpoints", {"http://h/u"}}, {"pubkey", key.pubkey()}};
  // A plain http endpoint is refused at configuration, before a request is made.
  EXPECT_FALSE(p.configure({insecure, nullptr, package, &backend}));
  nlohmann::ordered_json settings = {{"endpoints", {server.url("/u/{{target}}/{{current_version}}")}},
                                     {"pubkey", key.pubkey()}};
  ASSERT_TRUE(p.configure({settings, nullptr, package, &backend}));

  recording_app app;
  auto checked = call(p, app, "check", json::object());
  ASSERT_TRUE(checked.ok) << checked.value;
  EXPECT_EQ(checked.value["currentVersion"], "0.2.1");
  const json rid = checked.value["rid"];

  // A missing argument is reported without using up the update: the same id works in the next
  // call.
  EXPECT_EQ(call(p, app, "download", {{"rid", rid}}).value,
            "invalid args `onEvent` for command `download`: command download missing required key onEvent");
  auto downloaded = call(p, app, "download", {{"rid", rid}, {"onEvent", 7}});
  ASSERT_TRUE(downloaded.ok) << downloaded.value;
  // Must hold before front() and back() are used, which are undefined on an empty list.
  ASSERT_FALSE(app.callbacks.empty());
  for (const auto& c : app.callbacks) {
    EXPECT_EQ(c["label"], "main");
    EXPECT_EQ(c["callback"], 7);
  }
  EXPECT_EQ(app.callbacks.front()["payload"]["event"], "Started");
  EXPECT_EQ(app.callbacks.back()["payload"]["event"], "Finished");

  // This message shows that both ids were found, since an unknown one would have failed earlier.
  EXPECT_EQ(call(p, app, "install", {{"updateRid", rid}, {"bytesRid", downloaded.value}}).value,
            "invalid updater binary format");
  // The id is still valid for "main", but the page "msg-1" gets the same answer as for an id that
  // does not exist.
  EXPECT_EQ(call(p, app, "download", {{"rid", rid}, {"onEvent", 7}}, "msg-1").value,
            "unknown update id " + rid.dump());

  // Destroying the window drops the ids of its page, so the update that could be downloaded before
  // is now unknown.
  p.on_window_event({"main", window_event_kind::destroyed});
  EXPECT_EQ(call(p, app, "download_and_install", {{"rid", rid}, {"onEvent", 7}}).value,
            "unknown update id " + rid.dump());
}

} // namespace
