/*
 * Exercises the updater's check against a TLS server on this machine. Most tests register canned
 * answers under the paths that the endpoint templates expand to, run check for a page and inspect
 * both the result and what the server recorded. A result is an error, null for no update, or an
 * update record with an id. The helpers give the running version 0.2.1 and an x86_64 Windows NSIS
 * platform, which the expected paths and platform keys follow from. The last test calls
 * select_download directly, without a server.
 */
#include "shell/updater/release.hpp"
#include "shell/updater/updater.hpp"

#include "support.hpp"

#include <gtest/gtest.h>

namespace {

using namespace zarim::shell::updater;
using nlohmann::json;
using zarim::shell::parse_semver;
using zarim::test::http_answer;

const platform windows_nsis{"windows", "x86_64", installer_kind::nsis};
// Port 1 is expected to have no listener, so connecting fails before the test server sees
// anything.
const std::string closed_endpoint = "https://127.0.0.1:1/u/{{target}}/{{current_version}}";

std::string ok(const json& body) { return http_answer(200, "OK", body.dump()); }

json entry(const std::string& url) { return {{"url", url}, {"signature", "c2ln"}}; }

// A release record for every platform key this build tries.
json record(const std::string& version) {
  return {{"version", version},
          {"notes", "Fixes"},
          {"pub_date", "2024-05-01T12:30:00Z"},
          {"platforms", {{"windows-x86_64", entry("https://d/plain")}}}};
}

// The key is only the text k, since these tests stop at the check and no download is verified with
// it.
std::unique_ptr<updater> make_updater(const std::vector<std::string>& endpoints) {
  return std::make_unique<updater>(config{endpoints, "k"}, *parse_semver("0.2.1"), windows_nsis,
                                   zarim::test::localhost_trust());
}

struct check_case {
  std::string name;
  std::vector<std::optional<std::string>> answers; // per endpoint; none: the endpoint is unreachable
  std::optional<std::string> version;              // the update's version, or none for null
  std::string error;                               // the failure's beginning; empty: no failure
  // Counts the requests the test server received, so an unreachable endpoint adds nothing:
  // unreachable then good expects 1, only unreachable expects 0.
  std::size_t endpoints_asked;
};

TEST(Check, AsksTheEndpointsInOrderAndDecides) {
  json name_record = record("0.2.2");
  name_record.erase("version");
  name_record["name"] = "0.2.2";
  json bare = {{"version", "0.2.2"}, {"url", "https://d/all"}, {"signature", "c2ln"}};
  json no_signature = {{"version", "0.2.2"}, {"url", "https://d/all"}};
  json feb30 = record("0.2.2");
  feb30["pub_date"] = "2024-02-30T10:00:00Z";
  // Carries the running version 0.2.1, which alone would answer null; the expected error shows
  // that the platform is looked up before the versions are compared.
  json linux_only = record("0.2.1");
  linux_only["platforms"] = {{"linux-x86_64", entry("https://d/l")}};

  // Rows with two answers tell which outcomes end the search: after a 204 or an HTML page the
  // second endpoint is not asked, while after a 500, a record without a signature or a failed
  // connection it is. Version rows follow semver order, so 0.2.1-rc.1 ranks below 0.2.1. Build
  // metadata counts too, beyond semver's own precedence: 0.2.1+2 is expected as an update to
  // 0.2.1.
  const std::vector<check_case> cases = {
      {"204 ends at once",
       {http_answer(204, "No Content", "", "text/plain", false), ok(record("0.2.2"))},
       {},
       "",
       1},
      {"same version", {ok(record("0.2.1"))}, {}, "", 1},
      {"leading v dropped", {ok(record("vv0.2.1"))}, {}, "", 1},
      {"pre-release of the running version", {ok(record("0.2.1-rc.1"))}, {}, "", 1},
      {"older", {ok(record("0.2.0"))}, {}, "", 1},
      {"newer patch", {ok(record("0.2.2"))}, "0.2.2", "", 1},
      {"newer pre-release", {ok(record("v0.3.0-beta.1"))}, "0.3.0-beta.1", "", 1},
      {"build metadata", {ok(record("0.2.1+2"))}, "0.2.1+2", "", 1},
      {"name read as version", {ok(name_record)}, "0.2.2", "", 1},
      {"one download for every platform", {ok(bare)}, "0.2.2", "", 1},
      {"no platform entry, even when not newer",
       {ok(linux_only)},
       {},
       R"( None of the fallback platforms `["windows-x86_64-nsis", "windows-x86_64"]` were found)",
       1},
      {"no signature: not a release record",
       {ok(no_signature)},
       {},
       "the `signature` field was not set on the updater response",
       1},
      {"day that does not exist", {ok(feb30)}, {}, "invalid value for `pub_date`: ", 1},
      {"version that is not semver", {ok(record("0.2"))}, {}, "expected a version of the form", 1},
      {"HTML ends at once",
       {http_answer(200, "OK", "<!doctype html><p>hi", "text/html"), ok(record("0.2.2"))},
       {},
       "error decoding response body",
       1},
      {"bad record, then a good one", {ok(no_signature), ok(record("0.2.2"))}, "0.2.2", "", 2},
      {"server error, then a good one",
       {http_answer(500, "Oops", "{}"), ok(record("0.2.2"))},
       "0.2.2",
       "",
       2},
      {"unreachable, then a good one", {std::nullopt, ok(record("0.2.2"))}, "0.2.2", "", 1},
      {"only errors",
       {http_answer(500, "Oops", "{}"), http_answer(404, "Not Found", "")},
       {},
       "Could not fetch a valid release JSON from the remote",
       2},
      {"only unreachable", {std::nullopt}, {}, "Failed to connect", 0},
  };

  for (const auto& c : cases) {
    zarim::test::tls_server server;
    std::vector<std::string> endpoints;
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
      if (!c.answers[i]) {
        endpoints.push_back(closed_endpoint);
        continue;
      }
      // The index keeps endpoints apart: the second one's template expands to /e1/windows/0.2.1,
      // the address its answer is registered under.
      std::string path = "/e" + std::to_string(i) + "/";
      endpoints.push_back(server.url(path + "{{target}}/{{current_version}}"));
      server.answer(path + "windows/0.2.1", *c.answers[i]);
    }
    auto answer = make_updater(endpoints)->check(json::object(), "main");
    EXPECT_EQ(server.paths().size(), c.endpoints_asked) << c.name;
    if (!c.error.empty()) {
      ASSERT_FALSE(answer) << c.name << ": " << answer->dump();
      EXPECT_TRUE(answer.error().message.starts_with(c.error)) << c.name << ": " << answer.error().message;
    } else if (!c.version) {
      ASSERT_TRUE(answer) << c.name << ": " << answer.error().message;
      EXPECT_TRUE(answer->is_null()) << c.name << ": " << answer->dump();
    } else {
      ASSERT_TRUE(answer) << c.name << ": " << answer.error().message;
      EXPECT_EQ(answer->at("version"), *c.version) << c.name;
    }
  }
}

TEST(Check, AnswersTheUpdateRecord) {
  zarim::test::tls_server server;
  json raw = record("0.3.0");
  // The answer keeps the offset but writes the fraction without its trailing zero: .250 becomes
  // .25. The rawJson field still holds the text as it was sent.
  raw["pub_date"] = "2024-05-01T12:30:00.250+02:00";
  raw["extra"] = {1, 2};
  server.answer("/u/windows/0.2.1", ok(raw));
  auto up = make_updater({server.url("/u/{{target}}/{{current_version}}")});
  auto answer = up->check(json::object(), "main");
  ASSERT_TRUE(answer) << answer.error().message;
  EXPECT_EQ(answer->at("currentVersion"), "0.2.1");
  EXPECT_EQ(answer->at("version"), "0.3.0");
  EXPECT_EQ(answer->at("date"), "2024-05-01T12:30:00.25+02:00");
  EXPECT_EQ(answer->at("body"), "Fixes");
  EXPECT_EQ(answer->at("rawJson"), raw);
  EXPECT_TRUE(answer->at("rid").is_number_unsigned());
  // A second check of the same release gets an id of its own.
  EXPECT_NE(up->check(json::object(), "main")->at("rid"), answer->at("rid"));

  raw.erase("notes");
  raw.erase("pub_date");
  // Registered again under the same path, this answer takes the place of the first; without notes
  // and pub_date, body and date must be null rather than absent.
  server.answer("/u/windows/0.2.1", ok(raw));
  auto plain = up->check(json::object(), "main");
  EXPECT_TRUE(plain->at("date").is_null());
  EXPECT_TRUE(plain->at("body").is_null());
}

TEST(Check, SendsTheRequestHeadersAndThePageTarget) {
  zarim::test::tls_server server;
  // The plus sign in the version must be sent as %2B in the path, so the answers are registered in
  // that form, while the user-agent header carries it unchanged.
  for (const char* target : {"windows", "custom"})
    server.answer("/u/" + std::string(target) + "/0.2.1%2Bb.1/x86_64/nsis",
                  http_answer(204, "No Content", "", "text/plain", false));
  auto up = std::make_unique<updater>(
      config{{server.url("/u/{{target}}/{{current_version}}/{{arch}}/{{bundle_type}}")}, "k"},
      *parse_semver("0.2.1+b.1"), windows_nsis, zarim::test::localhost_trust());
  auto first = up->check(json::object(), "main");
  ASSERT_TRUE(first) << first.error().message;
  // json::array keeps the list of pairs an array; plain braces would build an object from them.
  // The page's Accept must replace the default one although the case of the name differs.
  auto answer = up->check({{"target", "custom"},
                           {"headers", json::array({{"X-Token", "t1"}, {"Accept", "text/x"}})},
                           {"timeout", 5000}},
                          "main");
  ASSERT_TRUE(answer) << answer.error().message;
  auto heads = server.requests();
  ASSERT_EQ(heads.size(), 2u);
  EXPECT_NE(heads[0].find("GET /u/windows/0.2.1%2Bb.1/x86_64/nsis "), std::string::npos) << heads[0];
  EXPECT_NE(heads[0].find("\r\naccept: application/json\r\n"), std::string::npos) << heads[0];
  EXPECT_NE(heads[0].find("\r\nuser-agent: zarim-updater/0.2.1+b.1\r\n"), std::string::npos) << heads[0];
  EXPECT_NE(heads[1].find("GET /u/custom/"), std::string::npos) << heads[1];
  EXPECT_NE(heads[1].find("\r\nX-Token: t1\r\n"), std::string::npos) << heads[1];
  EXPECT_NE(heads[1].find("\r\nAccept: text/x\r\n"), std::string::npos) << heads[1];
  EXPECT_EQ(heads[1].find("application/json"), std::string::npos) << heads[1];
}

TEST(Check, FailsWithoutEndpointsOnBadArgumentsThroughAMissingProxyAndOnAnUntrustedCertificate) {
  EXPECT_EQ(make_updater({})->check(json::object(), "main").error().message,
            "Updater does not have any endpoints set.");

  zarim::test::tls_server server;
  server.answer("/u/windows/0.2.1", ok(record("0.2.2")));
  auto up = make_updater({server.url("/u/{{target}}/{{current_version}}")});
  // A line break in a value could start a header of its own, so the whole check is refused.
  EXPECT_EQ(up->check({{"headers", json::array({{"X", "a\r\nInjected: 1"}})}}, "main").error().message,
            "invalid header `X`");
  EXPECT_FALSE(up->check({{"timeout", "soon"}}, "main"));
  // The page's proxy carries the request: one that is not there fails the check.
  auto proxied = up->check({{"proxy", "http://127.0.0.1:1"}}, "main");
  ASSERT_FALSE(proxied);
  EXPECT_NE(proxied.error().message.find("127.0.0.1 port 1"), std::string::npos) << proxied.error().message;
  // The bad header, the bad timeout and the missing proxy must each fail without a request
  // reaching the server.
  EXPECT_TRUE(server.paths().empty());

  // Built without a trust argument, so nothing vouches for the test certificate and the connection
  // must fail.
  updater system_store{config{{server.url("/u/{{target}}/{{current_version}}")}, "k"}, *parse_semver("0.2.1"),
                       windows_nsis};
  auto refused = system_store.check(json::object(), "main");
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().message.find("certificate"), std::string::npos) << refused.error().message;

  // The certificate is trusted for its own host only: the same server as 127.0.0.1 is refused.
  updater other_host{config{{server.url("/u/{{target}}/{{current_version}}")}, "k"}, *parse_semver("0.2.1"),
                     windows_nsis, trust{zarim::test::localhost_trust().certificate, "127.0.0.1"}};
  refused = other_host.check(json::object(), "main");
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().message.find("certificate"), std::string::npos) << refused.error().message;
  EXPECT_TRUE(server.paths().empty());

  // The page's target stays one path segment of the address.
  EXPECT_FALSE(up->check({{"target", "a/../b?x#y z"}}, "main"));
  // The slashes, question mark, hash and space are percent-encoded, so they cannot add segments or
  // start a query. No answer is registered there and the check fails, but the server still records
  // the path.
  EXPECT_EQ(server.paths(), std::vector<std::string>{"/u/a%2F..%2Fb%3Fx%23y%20z/0.2.1"});
}

TEST(Check, TheInstallerSpecificEntryWinsAndAPageTargetIsTheOnlyKey) {
  download nsis{"https://d/nsis", "s1"}, plain{"https://d/plain", "s2"};
  release both{*parse_semver("0.3.0"),
               {},
               {},
               std::map<std::string, download>{{"windows-x86_64", plain}, {"windows-x86_64-nsis", nsis}}};
  // The order of the keys decides, not that of the map, where windows-x86_64 sorts first.
  EXPECT_EQ(select_download(both, {"windows-x86_64-nsis", "windows-x86_64"}, false)->url, "https://d/nsis");
  EXPECT_EQ(select_download(both, {"windows-x86_64"}, false)->url, "https://d/plain");
  // With true as the third argument the message names the single key instead of listing fallback
  // platforms.
  EXPECT_EQ(select_download(both, {"darwin-aarch64"}, true).error().message,
            "the platform `darwin-aarch64` was not found in the response `platforms` object");
}

} // namespace
