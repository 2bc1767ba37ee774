// The updater's Windows paths against a local HTTPS server whose authority the Wine prefix trusts:
// WinHTTP, then the whole check and download with its signature.
#include "shell/updater/http.hpp"
#include "shell/updater/installer.hpp"
#include "shell/updater/updater.hpp"

#include "win_support.hpp"
#include "zip_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace zarim::shell::updater;
using nlohmann::json;
using zarim::test::server;

// Holds the authority's trust for the whole test run. It is made in SetUp rather than in the
// constructor because the environment object is built during static initialisation, where an
// exception would end the program before a test could report it. TearDown destroys it, which takes
// the certificate out of the store again.
class TrustedAuthority : public testing::Environment {
public:
  void SetUp() override { trusted_ = std::make_unique<zarim::test::trusted_test_authority>(); }
  void TearDown() override { trusted_.reset(); }

private:
  std::unique_ptr<zarim::test::trusted_test_authority> trusted_;
};
// Registration happens while the globals are initialised, before the tests run. googletest owns
// the object and deletes it, so nothing here may.
[[maybe_unused]] testing::Environment* const trusted =
    testing::AddGlobalTestEnvironment(new TrustedAuthority);

// `path` is relative to the server's folder and is also the path in the URL: "hello.txt" is
// fetched as origin + "/hello.txt". An earlier file of that name is overwritten.
void serve(const std::string& path, std::string_view bytes) {
  zarim::test::write_file(server().files / path, bytes);
}

TEST(WinHttp, AnswersStatusHeadersAndBodyAndSendsTheRequestHeaders) {
  serve("hello.txt", "hello");
  auto response =
      http_get({server().origin + "/hello.txt", {{"X-Custom", "a b"}}, std::nullopt, std::nullopt}, {});
  ASSERT_TRUE(response) << response.error().message;
  EXPECT_EQ(response->status, 200);
  EXPECT_EQ(response->reason, "OK");
  EXPECT_EQ(find_header(response->headers, "x-test"), "Yes");
  EXPECT_EQ(find_header(response->headers, "content-length"), "5");
  EXPECT_EQ(response->body, "hello");
  // The log holds the request line without its protocol version and header names in lower case,
  // which is why "X-Custom" is looked for as "x-custom". The line breaks on both sides make each
  // match a whole line.
  EXPECT_NE(zarim::test::read_file(server().requests).find("GET /hello.txt\n"), std::string::npos);
  EXPECT_NE(zarim::test::read_file(server().requests).find("\nx-custom: a b\n"), std::string::npos);

  // An error status is still an answer: the call succeeds and carries the 404 with its body. Only
  // a request without a usable answer gives an error.
  auto missing = http_get({server().origin + "/nothing-here", {}, std::nullopt, std::nullopt}, {});
  ASSERT_TRUE(missing) << missing.error().message;
  EXPECT_EQ(missing->status, 404);
  EXPECT_EQ(missing->body, "not found");
}

TEST(WinHttp, HandsALargeBodyOverInPieces) {
  const std::string big(300'000, 'b');
  serve("big.bin", big);
  std::string received;
  int pieces = 0;
  auto response = http_get({server().origin + "/big.bin", {}, std::nullopt, std::nullopt}, {},
                           [&](const http_response& head, std::string_view piece) {
                             EXPECT_EQ(head.status, 200);
                             received += piece;
                             ++pieces;
                             return true;
                           });
  ASSERT_TRUE(response) << response.error().message;
  EXPECT_EQ(received, big);
  // One piece would mean that the body was collected first and then handed over whole.
  EXPECT_GT(pieces, 1);
  // Bytes given to the callback are not kept a second time in the response.
  EXPECT_TRUE(response->body.empty());
}

TEST(WinHttp, FailsWithoutAnAnswerItCanTrust) {
  const std::string port = server().origin.substr(server().origin.rfind(':'));
  // Windows names a certificate fault, Wine reports a failed secure channel.
  const std::string untrusted =
      "the server's certificate is not trusted|the secure connection to the server failed";
  struct row {
    std::string name;
    std::string url;
    trust tls;
    std::string error; // one of the texts separated by "|"
  };
  const std::vector<row> rows = {
      {"a name the certificate does not hold", "https://127.0.0.1" + port + "/hello.txt", {}, untrusted},
      {"nothing listening", "https://localhost:1/", {}, "the server could not be reached"},
      {"not http", "ftp://localhost/file", {}, "the address is not a valid http or https URL"},
      {"a certificate bundle",
       server().origin + "/hello.txt",
       {"-----BEGIN CERTIFICATE-----", "LocalHost"},
       "the Windows build checks certificates against the system's store only"},
  };
  for (const auto& r : rows) {
    auto response = http_get({r.url, {}, std::chrono::seconds(20), std::nullopt}, r.tls);
    ASSERT_FALSE(response) << r.name;
    // The bars around both texts make this a comparison with whole alternatives: "|a|b|" contains
    // "|b|", while a message that is only a fragment of one is not found.
    EXPECT_NE(("|" + r.error + "|").find("|" + response.error().message + "|"), std::string::npos)
        << r.name << ": " << response.error().message;
  }
}

// Each test gets a new key pair, an archive and an updater that knows this key. A test first
// publishes with a signature of its choice, then calls check, and passes the "rid" from that
// answer to download.
class Update : public testing::Test {
protected:
  // Publishes release 0.3.0 as a zip of an installer, signed with `signature`.
  void publish(const std::string& signature) {
    json record = {{"version", "0.3.0"},
                   {"platforms",
                    {{"windows-x86_64-nsis",
                      {{"url", server().origin + "/zarim-0.3.0.zip"}, {"signature", signature}}}}}};
    // The updater's endpoint template leads here once "windows" and "x86_64" fill its
    // placeholders. The platform key in the record adds the installer kind, "nsis", so these names
    // must change together with the platform given to updater_.
    serve("releases/windows-x86_64.json", record.dump());
    serve("zarim-0.3.0.zip", archive_);
  }

  // The installer comes second and compressed, after a stored text file, so taking the first entry
  // or copying bytes without inflating them would fail the test.
  const std::string archive_ = zarim::test::make_zip({{"README.txt", "notes"},
                                                      {.name = "zarim-setup.exe",
                                                       .content = zarim::test::deflate_sample,
                                                       .deflated = zarim::test::deflate_sample_stream}});
  // Must stay declared before updater_, whose initialiser calls key_.pubkey(); members are
  // initialised in the order of declaration.
  zarim::test::minisign_signer key_;
  // Version 0.2.1 is below the published 0.3.0, so the release counts as an update.
  updater updater_{config{{server().origin + "/releases/{{target}}-{{arch}}.json"}, key_.pubkey()},
                   *zarim::shell::parse_semver("0.2.1"), platform{"windows", "x86_64", installer_kind::nsis}};
};

TEST_F(Update, ChecksDownloadsAndVerifiesTheSignedArchive) {
  publish(key_.sign(archive_));
  auto update = updater_.check(json::object(), "main");
  ASSERT_TRUE(update) << update.error().message;
  ASSERT_TRUE(update->is_object()) << update->dump();
  EXPECT_EQ(update->at("version"), "0.3.0");

  std::vector<json> events;
  auto bytes = updater_.download({{"rid", update->at("rid")}}, "main",
                                 [&](const json& message) { events.push_back(message); });
  ASSERT_TRUE(bytes) << bytes.error().message;
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), json({{"event", "Started"}, {"data", {{"contentLength", archive_.size()}}}}));
  EXPECT_EQ(events.back(), json({{"event", "Finished"}}));
  std::string heads = zarim::test::read_file(server().requests);
  // The log also keeps the requests made before this one, so the search from the end picks the
  // latest download.
  std::string download = heads.substr(heads.rfind("GET /zarim-0.3.0.zip"));
  // The version in the agent is the running one given to updater_, not that of the release.
  EXPECT_NE(download.find("\nuser-agent: zarim-updater/0.2.1\n"), std::string::npos) << download;
  EXPECT_NE(download.find("\naccept: application/octet-stream\n"), std::string::npos) << download;

  auto picked = select_installer(archive_);
  ASSERT_TRUE(picked) << picked.error().message;
  EXPECT_EQ(picked->file_name, "zarim-setup.exe");
  EXPECT_EQ(picked->bytes, zarim::test::deflate_sample);
}

TEST_F(Update, RefusesAnArchiveTheSignatureDoesNotCover) {
  // The signature is well formed and made with the right key, but over other bytes. The check
  // therefore still succeeds, and the mismatch shows only once the archive has been downloaded.
  publish(key_.sign(archive_ + "changed"));
  auto update = updater_.check(json::object(), "main");
  ASSERT_TRUE(update) << update.error().message;
  auto bytes = updater_.download({{"rid", update->at("rid")}}, "main", [](const json&) {});
  ASSERT_FALSE(bytes);
  EXPECT_EQ(bytes.error().message, "The signature verification failed");
}

} // namespace
