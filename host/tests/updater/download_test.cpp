/*
 * Takes a signed update through check, download and install against a local TLS server. The
 * fixture registers a release and its file and runs the check, whose id the tests pass on. A
 * download streams events to the recorder and, once the signature holds, answers an id for the
 * kept bytes, which install needs together with the update's id. Ids belong to the page that
 * checked. The tests cover progress events, redirects, the size limit, signature failures and the
 * headers sent.
 */
#include "shell/updater/updater.hpp"

#include "support.hpp"

#include <gtest/gtest.h>

namespace {

using namespace zarim::shell::updater;
using nlohmann::json;
using zarim::shell::parse_semver;
using zarim::test::http_answer;

// The temporary folder and the two keys are made once for the suite, while server, updater and
// events are new for each test. server_ has to be declared before updater_, whose initializer asks
// it for the address and reads the public key.
class Download : public testing::Test {
protected:
  static void SetUpTestSuite() {
    dir_ = new zarim::test::temp_dir;
    key_ = new zarim::test::minisign_key(dir_->path() / "a");
    other_ = new zarim::test::minisign_key(dir_->path() / "b");
  }
  static void TearDownTestSuite() {
    delete other_;
    delete key_;
    delete dir_;
  }

  // Offers `answer` as the download of release 0.3.0 with `signature` and checks for it as `page`.
  std::uint64_t pending(const std::string& answer, const std::string& signature,
                        const std::string& page = "main", const json& check_args = json::object()) {
    json record = {
        {"version", "0.3.0"},
        {"platforms", {{"windows-x86_64-nsis", {{"url", server_.url("/file")}, {"signature", signature}}}}}};
    // Both answers must be in place before the check runs. A later call replaces them, so one test
    // can go through several downloads.
    server_.answer("/u/windows/0.2.1", http_answer(200, "OK", record.dump()));
    server_.answer("/file", answer);
    auto update = updater_.check(check_args, page);
    EXPECT_TRUE(update) << update.error().message;
    // The ASSERT macros of gtest need a void function, so a failed check is noted above and 0 is
    // returned in place of an id.
    return update ? update->at("rid").get<std::uint64_t>() : 0;
  }

  event_sink recorder() {
    // Events pile up across the downloads of one test; clear events_ before looking at the next
    // one alone.
    return [this](const json& message) { events_.push_back(message); };
  }

  static inline zarim::test::temp_dir* dir_;
  static inline zarim::test::minisign_key* key_;
  static inline zarim::test::minisign_key* other_;
  zarim::test::tls_server server_;
  updater updater_{config{{server_.url("/u/{{target}}/{{current_version}}")}, key_->pubkey()},
                   *parse_semver("0.2.1"), platform{"windows", "x86_64", installer_kind::nsis},
                   zarim::test::localhost_trust()};
  std::vector<json> events_;
};

// 200,002 bytes beginning with MZ, the mark of a Windows executable.
const std::string installer = "MZ" + std::string(200'000, 'i');

// Sums the chunk lengths because the number of chunks a body arrives in is not fixed.
std::uint64_t progress_total(const std::vector<json>& events) {
  std::uint64_t total = 0;
  for (const auto& e : events)
    if (e["event"] == "Progress") total += e["data"]["chunkLength"].get<std::uint64_t>();
  return total;
}

TEST_F(Download, ReportsProgressAndKeepsTheVerifiedBytesForThePage) {
  auto rid = pending(http_answer(200, "OK", installer, "application/octet-stream"), key_->sign(installer));
  auto bytes = updater_.download({{"rid", rid}}, "main", recorder());
  ASSERT_TRUE(bytes) << bytes.error().message;

  ASSERT_GE(events_.size(), 3u);
  EXPECT_EQ(events_.front(), json::parse(R"({"event": "Started", "data": {"contentLength": 200002}})"));
  EXPECT_EQ(events_.back(), json::parse(R"({"event": "Finished"})"));
  for (std::size_t i = 1; i + 1 < events_.size(); ++i)
    EXPECT_EQ(events_[i]["event"], "Progress");
  EXPECT_EQ(progress_total(events_), installer.size());

  auto heads = server_.requests();
  EXPECT_NE(heads.back().find("\r\naccept: application/octet-stream\r\n"), std::string::npos) << heads.back();
  EXPECT_NE(heads.back().find("\r\nuser-agent: zarim-updater/0.2.1\r\n"), std::string::npos) << heads.back();

  // This build hands over to no installer: the kept bytes stay, and the host keeps running.
  auto installed = updater_.install({{"updateRid", rid}, {"bytesRid", *bytes}}, "main");
  ASSERT_FALSE(installed);
  EXPECT_TRUE(installed.error().message.starts_with("Installing updates is not supported on Linux"));
  EXPECT_FALSE(updater_.install({{"updateRid", rid}, {"bytesRid", *bytes}}, "panel-context"));
}

TEST_F(Download, FollowsRedirectsWithinHttpsAndRefusesTheRestAndOversizedBodies) {
  // The five-byte body would raise the progress total to 200,007 if it were counted.
  auto redirect = [](const std::string& to) {
    return "HTTP/1.1 302 Found\r\nLocation: " + to +
           "\r\nContent-Length: 5\r\nConnection: close\r\n\r\nmoved";
  };
  auto rid = pending(redirect("/moved"), key_->sign(installer));
  server_.answer("/moved", http_answer(200, "OK", installer, "application/octet-stream"));
  ASSERT_TRUE(updater_.download({{"rid", rid}}, "main", recorder()));
  EXPECT_EQ(progress_total(events_), installer.size()); // the redirect's own body is not the download

  rid = pending(redirect("http://127.0.0.1:1/file"), key_->sign(installer));
  EXPECT_EQ(updater_.download({{"rid", rid}}, "main", recorder()).error().message,
            "refused a redirect from " + server_.url("/file") +
                " to http://127.0.0.1:1/file: it leaves https");

  events_.clear();
  // Announces 4 GiB but sends two bytes, so the refusal must come from the header alone, before a
  // Started event. The number is 2 to the power of 32, which would become 0 in a 32-bit size.
  rid = pending("HTTP/1.1 200 OK\r\nContent-Length: 4294967296\r\nConnection: close\r\n\r\nMZ",
                key_->sign(installer));
  EXPECT_EQ(updater_.download({{"rid", rid}}, "main", recorder()).error().message,
            "the update is larger than the limit of 1 GiB");
  EXPECT_TRUE(events_.empty());
}

TEST_F(Download, WithoutContentLengthStartsWithNull) {
  auto rid = pending(http_answer(200, "OK", installer, "application/octet-stream", false),
                     key_->sign(installer, true));
  ASSERT_TRUE(updater_.download({{"rid", rid}}, "main", recorder()));
  EXPECT_TRUE(events_.front()["data"]["contentLength"].is_null()) << events_.front();
  EXPECT_EQ(progress_total(events_), installer.size());
}

TEST_F(Download, FailuresAfterTheTransfer) {
  struct row {
    const char* name;
    std::string body;
    std::string signature;
    bool and_install;
    // Expected opening events only; the transfer may bring further Progress events before the
    // closing Finished.
    std::vector<std::string> events;
    const char* error;
  };
  const std::string text = "release notes, not an installer\n";
  // The signature is judged after the transfer, so even a refused file ends with Finished. An
  // empty body brings neither Started nor Progress. The last row is signed correctly and passes
  // verification, so its error comes from the look at the file format in download_and_install.
  const row rows[] = {
      {"empty body", "", key_->sign(installer), false, {"Finished"}, "The signature verification failed"},
      {"another key",
       installer,
       other_->sign(installer),
       false,
       {"Started", "Progress"},
       "The signature was created with a different key than the one provided"},
      {"tampered download",
       "MZ" + std::string(200'000, 'j'),
       key_->sign(installer),
       false,
       {"Started", "Progress"},
       "The signature verification failed"},
      {"signed plain text",
       text,
       key_->sign(text),
       true,
       {"Started", "Progress"},
       "invalid updater binary format"},
  };
  for (const auto& r : rows) {
    events_.clear();
    auto rid = pending(http_answer(200, "OK", r.body, "application/octet-stream"), r.signature);
    auto args = json{{"rid", rid}};
    auto result = r.and_install ? updater_.download_and_install(args, "main", recorder())
                                : updater_.download(args, "main", recorder());
    ASSERT_FALSE(result) << r.name;
    EXPECT_EQ(result.error().message, r.error) << r.name;
    ASSERT_FALSE(events_.empty()) << r.name;
    for (std::size_t i = 0; i < r.events.size(); ++i)
      EXPECT_EQ(events_[i]["event"], r.events[i]) << r.name;
    EXPECT_EQ(events_.back()["event"], "Finished") << r.name;
  }
}

TEST_F(Download, RefusesBadStatusAndUnknownIds) {
  auto rid = pending(http_answer(404, "Not Found", "gone", "text/plain"), key_->sign(installer));
  EXPECT_EQ(updater_.download({{"rid", rid}}, "main", recorder()).error().message,
            "Download request failed with status: 404 Not Found");
  EXPECT_TRUE(events_.empty());

  // The id was given to main, so for another page it counts as unknown.
  EXPECT_EQ(updater_.download({{"rid", rid}}, "msg-1", recorder()).error().message,
            "unknown update id " + std::to_string(rid));
  EXPECT_FALSE(updater_.download({{"rid", "1"}}, "main", recorder()));
  // Forgetting a page drops the update ids it held.
  updater_.forget_page("main");
  EXPECT_FALSE(updater_.download({{"rid", rid}}, "main", recorder()));
  EXPECT_FALSE(updater_.install({{"updateRid", rid}, {"bytesRid", 99}}, "main"));
}

TEST_F(Download, CarriesTheCheckHeadersWithTheDownloadsOwnInTheirPlace) {
  auto rid = pending(
      http_answer(200, "OK", installer, "application/octet-stream"), key_->sign(installer), "main",
      {{"headers", json::array({{"X-Token", "check"}, {"X-Keep", "k"}, {"Accept", "application/json"}})}});
  ASSERT_TRUE(updater_.download(
      {{"rid", rid}, {"headers", json::array({json::array({"X-TOKEN", "download"})})}}, "main", recorder()));
  // The download request is the last one recorded, after the check's.
  const auto head = server_.requests().back();
  EXPECT_NE(head.find("\r\nX-TOKEN: download\r\n"), std::string::npos) << head;
  EXPECT_NE(head.find("\r\nX-Keep: k\r\n"), std::string::npos) << head;
  // Header names match without regard to case, so X-TOKEN displaces the X-Token given to the check
  // and its value is gone, while X-Keep is carried over. The Accept given to the check yields to
  // the download's own.
  EXPECT_EQ(head.find("check"), std::string::npos) << head;
  EXPECT_NE(head.find("\r\naccept: application/octet-stream\r\n"), std::string::npos) << head;
  EXPECT_EQ(head.find("application/json"), std::string::npos) << head;
}

} // namespace
