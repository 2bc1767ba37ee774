/*
 * Checks which paths the file system plugin lets a page touch, and beside it the opener and path
 * plugins. The FsScope tests build a real folder tree for each test, configure the plugin with
 * entries for Downloads, and call its commands through one helper that turns answers and
 * exceptions into a flag and a value. The test and the plugin share one scope object, so a test
 * can widen it midway and see later commands follow. The other tests build a scope, a pattern list
 * or a plugin of their own.
 */
#include "shell/plugins.hpp"
#include "tests/null_app.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace zarim::shell;
namespace stdfs = std::filesystem;
using nlohmann::json;

// A home with Downloads/a/b/report.txt, Documents/secret.txt and a link out of Downloads.
class FsScope : public testing::Test {
protected:
  void SetUp() override {
    home = stdfs::temp_directory_path() /
           ("zarim-fs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of an earlier run would change the listings and make the links below fail to be
    // created.
    stdfs::remove_all(home);
    stdfs::create_directories(downloads() / "a" / "b");
    stdfs::create_directories(home / "Documents");
    std::ofstream(downloads() / "a" / "b" / "report.txt") << "report";
    std::ofstream(home / "Documents" / "secret.txt") << "secret";
    // The link sits inside Downloads while its target lies outside, so comparing path text alone
    // would let it through.
    stdfs::create_directory_symlink(home / "Documents", downloads() / "escape");

    AccessScope entries;
    // One entry covers the folder itself, which listing it needs, and the other what lies below.
    // Both are given twice, so each test also runs with duplicate entries.
    for (const char* e : {"$DOWNLOAD", "$DOWNLOAD/**", "$DOWNLOAD", "$DOWNLOAD/**"})
      entries.allowed_entries.push_back({{"path", e}});
    fs = fs_plugin(scope, [this] { return downloads(); });
    static const nlohmann::ordered_json none;
    static const PackageInfo package{};
    // The entries are passed by address and end with SetUp, so configure has to take what it needs
    // from them before it returns.
    ASSERT_TRUE(fs.configure(plugin_setup{none, &entries, package, nullptr}));
  }
  void TearDown() override { stdfs::remove_all(home); }

  stdfs::path downloads() const { return home / "Downloads"; }

  // Runs one command as the window main and returns whether it resolved, with its value or its
  // error text. The answer is read as soon as the command returns, so the command must have
  // answered by then.
  std::pair<bool, json> run(const char* command, json args) {
    std::pair<bool, json> answer;
    command_call call{std::move(args), "main", invoke_responder{[&](bool ok, json v) {
                        answer = {ok, std::move(v)};
                      }}};
    try {
      fs.commands.at(command)(app, call);
    } catch (const std::exception& e) {
      // A command may throw instead of rejecting; passing the text to the responder gives the
      // tests one shape for both kinds of failure.
      call.responder.reject(e.what());
    }
    return answer;
  }

  stdfs::path home;
  // Held by the plugin as well, so a grant made here by a test applies to the next command.
  std::shared_ptr<fs_scope> scope = std::make_shared<fs_scope>();
  plugin fs;
  zarim::tests::null_app app;
};

TEST_F(FsScope, ReadsBelowDownloadsAndListsDownloadsItself) {
  EXPECT_EQ(run("read_text_file", {{"path", (downloads() / "a/b/report.txt").string()}}),
            (std::pair{true, json("report")}));
  auto listed = run("read_dir", {{"path", downloads().string()}});
  ASSERT_TRUE(listed.first) << listed.second;
  // A directory is read in no fixed order, hence the set. The link is listed under its own name,
  // although reading through it is refused.
  std::set<std::string> names;
  for (const auto& e : listed.second)
    names.insert(e["name"].get<std::string>());
  EXPECT_EQ(names, (std::set<std::string>{"a", "escape"}));
}

TEST_F(FsScope, RefusesPathsThatLeaveDownloads) {
  // The cases leave by dot-dot, through a link, by a direct path outside and by the parent of
  // Downloads. The last is a relative path, refused although it spells a file that exists below
  // the home.
  for (const stdfs::path& p :
       {downloads() / ".." / "Documents" / "secret.txt", downloads() / "escape" / "secret.txt",
        home / "Documents" / "secret.txt", home, stdfs::path("Downloads/a/b/report.txt")}) {
    // The message repeats the path as it was asked for, not the place it resolves to.
    EXPECT_EQ(run("read_text_file", {{"path", p.string()}}),
              (std::pair{false, json("forbidden path: " + p.string())}));
  }
  auto written = run("write_text_file",
                     {{"path", (downloads() / "escape" / "planted.txt").string()}, {"contents", "x"}});
  EXPECT_FALSE(written.first);
  EXPECT_FALSE(stdfs::exists(home / "Documents" / "planted.txt"));
}

TEST_F(FsScope, APickedFileIsReadableFromThenOn) {
  const std::string secret = (home / "Documents" / "secret.txt").string();
  EXPECT_FALSE(run("read_text_file", {{"path", secret}}).first);
  scope->allow_file(secret);
  EXPECT_EQ(run("read_text_file", {{"path", secret}}), (std::pair{true, json("secret")}));
  // Allowing one file grants nothing on the folder around it.
  EXPECT_FALSE(run("read_dir", {{"path", (home / "Documents").string()}}).first);

  // Without recursion the folder can be listed, but a file one folder further down, such as
  // deep/x.txt, stays refused.
  scope->allow_directory(home / "Documents", false);
  EXPECT_TRUE(run("read_dir", {{"path", (home / "Documents").string()}}).first);
  stdfs::create_directories(home / "Documents" / "deep");
  std::ofstream(home / "Documents" / "deep" / "x.txt") << "x";
  EXPECT_FALSE(run("read_text_file", {{"path", (home / "Documents/deep/x.txt").string()}}).first);
  // Granting the same folder again with recursion widens the earlier grant.
  scope->allow_directory(home / "Documents", true);
  EXPECT_TRUE(run("read_text_file", {{"path", (home / "Documents/deep/x.txt").string()}}).first);
}

TEST_F(FsScope, WritesReadsStatsAndRemovesInsideTheScope) {
  const std::string file = (downloads() / "invoice.pdf").string();
  // The contents arrive as an array of numbers, one per byte, with both ends of the range, 0 and
  // 255, among them. Six numbers must give a file of size 6.
  ASSERT_TRUE(run("write_file", {{"path", file}, {"contents", {37, 80, 68, 70, 0, 255}}}).first);
  EXPECT_EQ(run("read_file", {{"path", file}}).second, json({37, 80, 68, 70, 0, 255}));
  auto stat = run("stat", {{"path", file}});
  EXPECT_EQ(stat.second["size"], 6);
  EXPECT_EQ(stat.second["isFile"], true);
  EXPECT_EQ(run("exists", {{"path", file}}).second, true);
  // 256 does not fit in a byte, so the write is refused rather than wrapped round to 0.
  EXPECT_FALSE(run("write_file", {{"path", file}, {"contents", {256}}}).first);
  // Bytes the bridge carried as such are written as they are.
  ASSERT_TRUE(run("write_file", {{"path", file}, {"contents", json::binary({0, 255, 10, 13, 0})}}).first);
  // The bytes 10 and 13 would show any translation of line ends, and the 0 any handling as a
  // terminated string.
  EXPECT_EQ(run("read_file", {{"path", file}}).second, json({0, 255, 10, 13, 0}));
  EXPECT_TRUE(run("remove", {{"path", file}}).first);
  EXPECT_EQ(run("exists", {{"path", file}}).second, false);
  // Neither x nor y exists yet, so this works only because the recursive option makes the parents
  // too.
  EXPECT_TRUE(
      run("mkdir", {{"path", (downloads() / "x/y").string()}, {"options", {{"recursive", true}}}}).first);
  EXPECT_TRUE(stdfs::is_directory(downloads() / "x/y"));
}

TEST_F(FsScope, ADanglingLinkOutOfDownloadsIsRefusedAndNothingIsCreatedThere) {
  // The link's target does not exist yet: a write through it would create it outside.
  const stdfs::path outside = home / "elsewhere" / "file";
  // Only the parent is made. With the folder there, a write through the link would succeed if it
  // were let through, so the check below means something.
  stdfs::create_directories(outside.parent_path());
  stdfs::create_symlink(outside, downloads() / "report.pdf");
  // A relative target is resolved from the folder holding the link: from Downloads,
  // ../elsewhere/file is the same outside file as above.
  stdfs::create_symlink("../elsewhere/file", downloads() / "relative.pdf");
  // From Downloads/a this climbs to the home and comes back down to Downloads/a/b. What counts is
  // where the link ends, not that it passes outside on the way.
  stdfs::create_symlink("../../Downloads/a/b", downloads() / "a" / "inside");
  // A link to itself never reaches a target, so the check must give up and refuse instead of
  // following it without end.
  stdfs::create_symlink("loop", downloads() / "loop");
  for (const char* name : {"report.pdf", "relative.pdf", "loop"}) {
    const std::string link = (downloads() / name).string();
    EXPECT_EQ(run("write_text_file", {{"path", link}, {"contents", "x"}}),
              (std::pair{false, json("forbidden path: " + link)}))
        << name;
  }
  EXPECT_FALSE(stdfs::exists(outside));
  // A link that stays inside is followed, and the write lands on its target.
  EXPECT_TRUE(
      run("write_text_file", {{"path", (downloads() / "a/inside/new.txt").string()}, {"contents", "in"}})
          .first);
  EXPECT_TRUE(stdfs::is_regular_file(downloads() / "a" / "b" / "new.txt"));
}

TEST_F(FsScope, DataThatIsNotUtf8IsAnsweredNeverDropped) {
  // The byte e9 is a whole letter in Latin-1 but an unfinished sequence in UTF-8, so the file
  // cannot be answered as text.
  std::ofstream(downloads() / "latin1.txt") << "caf\xe9";
  std::ofstream(downloads() / "na\xefve.txt") << "x";
  const std::string file = (downloads() / "latin1.txt").string();
  // The system's wording of the error differs between platforms, so the expected text is built
  // from the error code. Read as bytes, the same file is answered in full.
  EXPECT_EQ(run("read_text_file", {{"path", file}}),
            (std::pair{false, json("failed to read text file at path: " + file + ": " +
                                   std::make_error_code(std::errc::illegal_byte_sequence).message())}));
  EXPECT_EQ(run("read_file", {{"path", file}}).second, json({'c', 'a', 'f', 0xe9}));

  // The name that is not UTF-8 reaches the page with the bad byte replaced.
  auto listed = run("read_dir", {{"path", downloads().string()}});
  ASSERT_TRUE(listed.first);
  // The name is looked at after the reply was turned into text and parsed again, since the JSON
  // library throws by default when it writes a string that is not UTF-8.
  const json page = json::parse(reply_text(true, listed.second))["value"];
  std::set<std::string> names;
  for (const auto& e : page)
    names.insert(e["name"].get<std::string>());
  EXPECT_TRUE(names.contains("na\xef\xbf\xbdve.txt"));
  EXPECT_TRUE(names.contains("latin1.txt"));
}

TEST(FsScopeEntries, APathGivenAgainMergesWithTheOneHeld) {
  const auto home = stdfs::temp_directory_path() /
                    ("zarim-scope-merge-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()));
  // The folder is made on disk, while the scans exist only as paths: dropping and checking them
  // needs no file.
  stdfs::create_directories(home / "drawings");
  std::vector<stdfs::path> dropped;
  for (int i = 0; i < 1000; ++i)
    dropped.push_back(home / ("scan-" + std::to_string(i) + ".pdf"));
  dropped.push_back(home / "drawings");
  fs_scope scope;
  scope.allow_dropped(dropped);
  const std::size_t held = scope.size();
  // The 1000 files take one entry each and the folder takes two, which makes 1002.
  EXPECT_EQ(held, 1002u); // each file, and the folder with what is below it
  for (int again = 0; again < 10; ++again)
    scope.allow_dropped(dropped);
  // A file that came in by a drop is not held a second time when it is allowed by itself, so the
  // size stays the same.
  scope.allow_file(home / "scan-7.pdf");
  EXPECT_EQ(scope.size(), held);
  EXPECT_TRUE(scope.check((home / "scan-999.pdf").string()));
  EXPECT_TRUE(scope.check((home / "drawings" / "plan.txt").string()));
  // The dropped scans end at number 999, so 1000 was never granted, though it lies in the same
  // folder.
  EXPECT_FALSE(scope.check((home / "scan-1000.pdf").string()));
  stdfs::remove_all(home);
}

// A variable the scope does not know makes adding the entries fail, so a misspelt entry is noticed
// instead of silently matching nothing.
TEST(FsScopeEntries, RefuseAnUnknownVariable) {
  fs_scope scope;
  AccessScope entries;
  entries.allowed_entries.push_back({{"path", "$HOME/**"}});
  EXPECT_FALSE(scope.add_entries(entries, "/tmp"));
}

TEST(Opener, OpensOnlyTheFourSchemesWithTheDefaultHandler) {
  std::vector<glob_pattern> scope;
  for (const char* p : {"mailto:*", "tel:*", "http://*", "https://*"})
    scope.push_back(*glob_pattern::compile(p));
  struct opener_case {
    const char* url;
    std::optional<std::string> with;
    const char* refusal; // null when it opens
  } cases[] = {
      {"https://example.com/a?b#c", std::nullopt, nullptr},
      {"http://example.com", std::nullopt, nullptr},
      {"mailto:team@example.com", std::nullopt, nullptr},
      {"tel:+3100000000", std::nullopt, nullptr},
      {"file:///etc/passwd", std::nullopt, "Not allowed to open url file:///etc/passwd"},
      {"HTTPS://example.com", std::nullopt, "Not allowed to open url HTTPS://example.com"},
      {"MailTo:team@example.com", std::nullopt, "Not allowed to open url MailTo:team@example.com"},
      {"FILE:///etc/passwd", std::nullopt, "Not allowed to open url FILE:///etc/passwd"},
      {"javascript:alert(1)", std::nullopt, "Not allowed to open url javascript:alert(1)"},
      {"https://example.com", "firefox", "Not allowed to open url https://example.com with firefox"},
  };
  for (const auto& c : cases) {
    auto r = opener_allows(scope, c.url, c.with);
    if (!c.refusal)
      EXPECT_TRUE(r) << c.url;
    else
      EXPECT_EQ(r.error().message, c.refusal);
  }
}

TEST(Opener, OpensOnlyWhatTheScopeSpellsOut) {
  std::vector<std::string> opened;
  std::vector<std::string> refused;
  // The first callback stands in for opening a URL and records what gets that far; a refused URL
  // must never reach it.
  plugin p = opener_plugin(
      [&](const std::string& url) -> std::expected<void, error> {
        opened.push_back(url);
        return {};
      },
      [](const stdfs::path&) -> std::expected<void, error> { return {}; });
  AccessScope entries;
  entries.allowed_entries.push_back({{"url", "https://*"}});
  static const nlohmann::ordered_json none;
  static const PackageInfo package{};
  ASSERT_TRUE(p.configure(plugin_setup{none, &entries, package, nullptr}));
  zarim::tests::null_app app;
  // The three differ in the case of the scheme. Only the one spelled like the entry opens, and the
  // other two are answered with the refusal.
  for (const char* url : {"https://example.com/", "Https://example.com/x", "HTTPS://example.com/y"}) {
    command_call call{json{{"url", url}}, "main", invoke_responder{[&](bool ok, const json& answer) {
                        if (!ok) refused.push_back(answer.get<std::string>());
                      }}};
    p.commands.at("open_url")(app, call);
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/"}));
  EXPECT_EQ(refused, (std::vector<std::string>{"Not allowed to open url Https://example.com/x",
                                               "Not allowed to open url HTTPS://example.com/y"}));
}

TEST(PathPlugin, ResolvesTheDownloadsFolderMakingItWhenMissing) {
  const stdfs::path home = stdfs::temp_directory_path() / "zarim-path-plugin";
  stdfs::remove_all(home);
  stdfs::create_directories(home);
  std::ofstream(home / "taken") << "a file where the folder should be";
  // The same folder comes twice: the first round creates it and the second finds it there. A plain
  // file in its place and an empty path must both be rejected.
  struct folder_case {
    stdfs::path folder;
    bool resolves;
  } cases[] = {
      {home / "Downloads", true},
      {home / "Downloads", true},
      {home / "taken", false},
      {stdfs::path(), false},
  };
  for (const auto& c : cases) {
    plugin p = path_plugin([&] { return c.folder; });
    zarim::tests::null_app app;
    std::pair<bool, json> answer;
    command_call call{json{{"directory", "download"}, {"path", "a/../b.txt"}}, "main",
                      invoke_responder{[&](bool ok, json v) {
                        answer = {ok, std::move(v)};
                      }}};
    p.commands.at("resolve_directory")(app, call);
    EXPECT_EQ(answer.first, c.resolves) << c.folder;
    if (c.resolves) {
      EXPECT_EQ(answer.second, (c.folder / "b.txt").string());
      EXPECT_TRUE(stdfs::is_directory(c.folder));
    }
  }
  stdfs::remove_all(home);
}

} // namespace
