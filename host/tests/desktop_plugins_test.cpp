// The dialog, notification and process plug-ins over a scripted platform: what they hand it, what
// they answer the page, and which picked paths join the file scope.
#include "shell/plugins.hpp"
#include "shell/plugins/desktop.hpp"
#include "tests/null_app.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace {

using namespace zarim::shell;
namespace stdfs = std::filesystem;
using nlohmann::json;

// What the scripted platform does and what it was asked.
struct scripted_platform {
  // What the file dialog answers: paths, an empty list for a cancelled dialog, or an error. A test
  // that sets nothing therefore sees a cancelled dialog.
  platform::picked_paths picked = std::vector<stdfs::path>{};
  // Optional, so that a request that never arrived can be told from one holding default values.
  std::optional<file_dialog_request> file_dialog;
  std::string dialog_window;
  bool message_ok = true;
  bool notifications = true;
  std::expected<void, error> notified = {};
  std::optional<notification_request> notification;
  std::expected<void, error> started = {};
  // The exit codes passed to end_loop, in call order.
  std::vector<int> ended;
};
// The platform functions below are free functions with no parameter for a test's data, so they
// find the running test's script through this pointer. SetUp sets it and TearDown clears it;
// calling them outside a test would dereference null.
scripted_platform* script = nullptr;

} // namespace

namespace zarim::shell::platform {

// The test supplies its own definitions of the platform functions the plug-ins call. The done
// callback runs before this returns, so a dialog command is answered within the handler's call.
void show_file_dialog(app_handle&, const std::string& window_label, const file_dialog_request& request,
                      const std::function<void(picked_paths)>& done) {
  script->file_dialog = request;
  script->dialog_window = window_label;
  done(script->picked);
}

void show_message_dialog(app_handle&, const std::string& window_label, const message_dialog_request&,
                         const std::function<void(bool ok)>& done) {
  script->dialog_window = window_label;
  done(script->message_ok);
}

bool notifications_available() { return script->notifications; }

std::expected<void, error> show_notification(app_handle&, const notification_request& request) {
  script->notification = request;
  return script->notified;
}

std::expected<void, error> start_again(app_handle&) { return script->started; }

// Records the code and returns, so the test process goes on and can check what was asked.
void end_loop(int code) { script->ended.push_back(code); }

} // namespace zarim::shell::platform

namespace {

class DesktopPlugins : public testing::Test {
protected:
  void SetUp() override {
    script = &platform;
    // The test's name in the path keeps tests that run at the same time out of each other's files.
    home = stdfs::temp_directory_path() /
           ("zarim-desktop-plugins-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted earlier run may have left under the same name, so stale files
    // cannot affect a check.
    stdfs::remove_all(home);
    stdfs::create_directories(home / "picked" / "deep");
    std::ofstream(home / "one.txt") << "one";
    std::ofstream(home / "two.txt") << "two";
    std::ofstream(home / "picked" / "deep" / "three.txt") << "three";
  }
  void TearDown() override {
    script = nullptr;
    stdfs::remove_all(home);
  }

  // Calls a command's handler as a page in the window "main" would, and returns whether it
  // succeeded together with its value. The responder writes to a local by reference, so the answer
  // has to come before the handler returns; a handler that gives none leaves false and
  // "unanswered".
  static std::pair<bool, json> run(plugin& p, const char* command, json args) {
    std::pair<bool, json> answer{false, "unanswered"};
    zarim::tests::null_app app;
    command_call call{std::move(args), "main", invoke_responder{[&](bool ok, json v) {
                        answer = {ok, std::move(v)};
                      }}};
    // An unknown command name makes at throw, which fails the test.
    p.commands.at(command)(app, call);
    return answer;
  }
  // Asks the scope object shared with the dialog plug-in, so a path the plug-in admits counts as
  // readable here at once.
  bool readable(const stdfs::path& p) const { return scope->check(p.string()).has_value(); }

  scripted_platform platform;
  stdfs::path home;
  std::shared_ptr<fs_scope> scope = std::make_shared<fs_scope>();
  // Must stay below scope: members are initialised in order of declaration, and the plug-in takes
  // its copy of that pointer here.
  plugin dialog = dialog_plugin(scope);
};

TEST_F(DesktopPlugins, PickedFilesJoinTheScopeAndAnswerAsOneOrAList) {
  platform.picked = std::vector{home / "one.txt", home / "two.txt"};
  EXPECT_EQ(run(dialog, "open", {{"multiple", true}, {"title", "Attach"}}),
            (std::pair{true, json{(home / "one.txt").string(), (home / "two.txt").string()}}));
  ASSERT_TRUE(platform.file_dialog);
  EXPECT_EQ(platform.file_dialog->title, "Attach");
  EXPECT_EQ(platform.dialog_window, "main");
  EXPECT_TRUE(readable(home / "one.txt"));
  EXPECT_TRUE(readable(home / "two.txt"));

  // Without multiple, the single path is answered as a plain string instead of a list.
  platform.picked = std::vector{home / "one.txt"};
  EXPECT_EQ(run(dialog, "save", {{"defaultPath", "report.pdf"}}),
            (std::pair{true, json((home / "one.txt").string())}));
  EXPECT_TRUE(platform.file_dialog->save);
}

TEST_F(DesktopPlugins, APickedFolderAdmitsItsEntriesOrEverythingBelowIt) {
  for (bool recursive : {false, true}) {
    // A fresh scope keeps the grants of one round out of the other. The plug-in is rebuilt with
    // it, since the old one still holds the earlier scope.
    scope = std::make_shared<fs_scope>();
    dialog = dialog_plugin(scope);
    platform.picked = std::vector{home / "picked"};
    EXPECT_EQ(run(dialog, "open", {{"directory", true}, {"recursive", recursive}}),
              (std::pair{true, json((home / "picked").string())}));
    // The entry directly inside the picked folder is readable in both rounds. The file three.txt
    // lies one level deeper and needs recursive, while one.txt lies beside the folder and stays
    // out.
    EXPECT_TRUE(readable(home / "picked" / "deep")) << recursive;
    EXPECT_EQ(readable(home / "picked" / "deep" / "three.txt"), recursive);
    EXPECT_FALSE(readable(home / "one.txt")) << recursive;
  }
}

TEST_F(DesktopPlugins, ACancelledDialogAnswersNullOrAnEmptyListAndAFailedOneIsRejected) {
  // The script still holds its empty list, so the dialog counts as cancelled: null for a single
  // choice, and an empty list below when several were allowed.
  EXPECT_EQ(run(dialog, "open", json::object()), (std::pair{true, json()}));
  EXPECT_EQ(run(dialog, "open", {{"multiple", true}}), (std::pair{true, json::array()}));
  platform.picked = std::unexpected(error{"no dialog here"});
  EXPECT_EQ(run(dialog, "save", json::object()), (std::pair{false, json("no dialog here")}));
  // A request the plug-in cannot read never reaches the platform.
  platform.file_dialog.reset();
  // The text "yes" is no boolean, so reading the request fails. The reset above removed what
  // earlier calls recorded, so a still empty optional shows that the platform was not asked.
  EXPECT_FALSE(run(dialog, "open", {{"multiple", "yes"}}).first);
  EXPECT_FALSE(platform.file_dialog);
}

TEST_F(DesktopPlugins, AMessageAnswersWhetherItWasConfirmed) {
  for (bool ok : {true, false}) {
    platform.message_ok = ok;
    // Declining is a successful answer with the value false, not a rejection.
    EXPECT_EQ(run(dialog, "message", {{"message", "Saved"}}), (std::pair{true, json(ok)}));
  }
}

TEST_F(DesktopPlugins, NotificationsAnswerThePlatformsPermissionAndItsFailure) {
  plugin notification = notification_plugin();
  for (bool available : {true, false}) {
    platform.notifications = available;
    EXPECT_EQ(run(notification, "is_permission_granted", json::object()), (std::pair{true, json(available)}));
    // The first command answers a boolean, this one a word for the same state.
    EXPECT_EQ(run(notification, "request_permission", json::object()),
              (std::pair{true, json(available ? "granted" : "denied")}));
  }
  EXPECT_EQ(run(notification, "notify", {{"title", "Zarim"}, {"body", "a.pdf saved to Downloads"}}),
            (std::pair{true, json()}));
  ASSERT_TRUE(platform.notification);
  EXPECT_EQ(platform.notification->body, "a.pdf saved to Downloads");
  platform.notified = std::unexpected(error{"no balloon"});
  // A missing body is accepted, so the rejection carries the platform's own reason and not a
  // reading error.
  EXPECT_EQ(run(notification, "notify", {{"title", "Zarim"}}), (std::pair{false, json("no balloon")}));
}

TEST_F(DesktopPlugins, ExitAndRestartAnswerBeforeTheLoopEndsAndAFailedRestartKeepsItRunning) {
  plugin process = process_plugin();
  EXPECT_EQ(run(process, "exit", {{"code", 3}}), (std::pair{true, json()}));
  EXPECT_EQ(run(process, "restart", json::object()), (std::pair{true, json()}));
  platform.started = std::unexpected(error{"cannot start"});
  EXPECT_EQ(run(process, "restart", json::object()), (std::pair{false, json("cannot start")}));
  // The 3 comes from exit and the 0 from the restart that worked. The failed restart adds nothing,
  // so the loop is ended only after the new start has succeeded.
  EXPECT_EQ(platform.ended, (std::vector{3, 0}));
}

} // namespace
