/*
 * Sends page requests through serve_page_request against a generated asset table and checks
 * status, headers and body. The expected bodies come from the fixture files, so path resolution
 * and decompression are checked together. A path found in the table gives that file, and other
 * paths give the page, which alone carries the policy header. The remaining tests take the steps
 * one by one: policy merging, asset keys, percent-decoding, content types and the table's lookup.
 * A seeded random run then looks for paths that break the whole.
 */
#include "shell/protocol.hpp"
#include "tests/fixture.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <random>
#include <set>

namespace {

using namespace zarim::shell;
using zarim::tests::fixture_assets;
using zarim::tests::fixture_file;

const std::optional<std::string> policy =
    "default-src 'self'; style-src 'self' 'unsafe-inline'; frame-src 'none'";

std::string body_text(const http_response& r) { return {r.body.begin(), r.body.end()}; }

// Compares names exactly, letter case included, and returns the first match. No value means the
// header is absent, which differs from an empty one.
std::optional<std::string> header(const http_response& r, std::string_view name) {
  for (const auto& [n, v] : r.headers) {
    if (n == name) return v;
  }
  return std::nullopt;
}

std::string page_body() {
  std::string page = fixture_file("index.html");
  // The fixture page holds a raw \xff byte, which is not UTF-8, and the served page has U+FFFD in
  // its place, three bytes for one. The fixture must keep that byte: without it find gives npos
  // and replace throws.
  auto at = page.find('\xff');
  return page.replace(at, 1, "\xEF\xBF\xBD");
}

struct request_case {
  const char* url;
  const char* served; // fixture file expected as the body; "index.html" for the page
  const char* type;
};

// GoogleTest finds this by argument-dependent lookup and prints the URL instead of the bytes of
// the structure.
void PrintTo(const request_case& c, std::ostream* os) { *os << c.url; }

class ServesRequests : public testing::TestWithParam<request_case> {};

TEST_P(ServesRequests, AnswersWithTheFileOrThePage) {
  const auto& c = GetParam();
  AssetProvider assets{fixture_assets};
  http_response r = serve_page_request(assets, policy, c.url, "zarim://localhost");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(header(r, "Access-Control-Allow-Origin"), "zarim://localhost");
  EXPECT_EQ(header(r, "Content-Type"), c.type);
  bool page = std::string_view(c.served) == "index.html";
  EXPECT_EQ(body_text(r), page ? page_body() : fixture_file(c.served));
  EXPECT_EQ(header(r, "Content-Security-Policy").has_value(), page);
}

// Encoded and plain separators of both kinds split a path, and "." and empty parts drop out. ".."
// is not resolved, so assets/../favicon.png gives the page although favicon.png exists. Letter
// case counts, and the host must match as a whole: localhostevil gives the page as well.
INSTANTIATE_TEST_SUITE_P(
    RequestPaths, ServesRequests,
    testing::Values(request_case{"zarim://localhost/", "index.html", "text/html"},
                    request_case{"zarim://localhost", "index.html", "text/html"},
                    request_case{"zarim://localhost/index.html", "index.html", "text/html"},
                    request_case{"zarim://localhost/index", "index.html", "text/html"},
                    request_case{"zarim://localhost/assets/", "index.html", "text/html"},
                    request_case{"zarim://localhost/inbox/thread/7", "index.html", "text/html"},
                    request_case{"zarim://localhost/assets/app-AbCd1234.js?v=2#top", "assets/app-AbCd1234.js",
                                 "text/javascript"},
                    request_case{"zarim://localhost/assets%2Fapp-AbCd1234.js", "assets/app-AbCd1234.js",
                                 "text/javascript"},
                    request_case{"zarim://localhost/assets%5Capp-AbCd1234.js", "assets/app-AbCd1234.js",
                                 "text/javascript"},
                    request_case{"zarim://localhost/assets\\app-AbCd1234.js", "assets/app-AbCd1234.js",
                                 "text/javascript"},
                    request_case{"zarim://localhost/./assets//app-AbCd1234.js", "assets/app-AbCd1234.js",
                                 "text/javascript"},
                    request_case{"zarim://localhost/ASSETS/app-AbCd1234.js", "index.html", "text/html"},
                    request_case{"zarim://localhost/assets/../favicon.png", "index.html", "text/html"},
                    request_case{"zarim://localhost/assets/missing-00000000.js", "index.html", "text/html"},
                    request_case{"zarim://localhost/assets/inter-Ff00Ff00.woff2",
                                 "assets/inter-Ff00Ff00.woff2", "application/font-woff"},
                    request_case{"zarim://localhost/assets/worker-Zz00Zz00.mjs", "assets/worker-Zz00Zz00.mjs",
                                 "text/javascript"},
                    request_case{"zarim://localhost/assets/style-Ab12Cd34.css", "assets/style-Ab12Cd34.css",
                                 "text/css"},
                    request_case{"zarim://localhost/favicon.png", "favicon.png", "image/png"},
                    request_case{"zarim://localhostevil/favicon.png", "index.html", "text/html"},
                    request_case{"https://elsewhere.example/favicon.png", "index.html", "text/html"}));

std::string sha256_source(const std::string& bytes) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  // The length macro counts the terminating zero: 32 digest bytes give 44 characters, so the array
  // has 45 and can be read as a C string.
  char b64[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
  sodium_bin2base64(b64, sizeof b64, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
  return "'sha256-" + std::string(b64) + "'";
}

TEST(PagePolicy, CompletesScriptSrcWithOneHashPerScriptOverTheRawBytes) {
  AssetProvider assets{fixture_assets};
  http_response r = serve_page_request(assets, policy, "zarim://localhost/", "zarim://localhost");
  // Scripts in path order without regard to letter case: "ca-" sorts before "CalendarView-".
  std::string expected_scripts = "script-src 'self'";
  for (const char* f : {"assets/app-AbCd1234.js", "assets/ca-Qq12Ww34.js", "assets/CalendarView-Xy_z9876.js",
                        "assets/worker-Zz00Zz00.mjs"})
    expected_scripts += " " + sha256_source(fixture_file(f));

  std::string csp = header(r, "Content-Security-Policy").value();
  // A set leaves the order of directives open, but the hashes lie within one directive's text, so
  // their order still counts.
  std::set<std::string> directives;
  for (std::size_t start = 0; start <= csp.size();) {
    // After the last separator find gives npos and min turns it into the end of the text. For "a;
    // b", of size 4, start goes 0, 3, 6: the pieces are "a" and "b", and 6 ends the loop.
    std::size_t end = std::min(csp.find("; ", start), csp.size());
    directives.insert(csp.substr(start, end - start));
    start = end + 2;
  }
  EXPECT_EQ(directives, (std::set<std::string>{"default-src 'self'", "style-src 'self' 'unsafe-inline'",
                                               "frame-src 'none'", expected_scripts}));
}

TEST(PagePolicy, MergesHashesIntoExistingDirectives) {
  // Kinds are mixed on purpose of order: each hash joins the directive of its kind, and a comes
  // before b as listed here. A directive that is missing is created with 'self', and one that
  // lacks 'self' gains it, as "style-src y" does. Of two directives with the same name the later
  // wins, so x disappears.
  const PolicyHash hashes[] = {{PolicyHash::kind::script, "'sha256-a'"},
                               {PolicyHash::kind::style, "'sha256-s'"},
                               {PolicyHash::kind::script, "'sha256-b'"}};
  struct policy_case {
    const char* configured;
    const char* expected;
  } cases[] = {
      {"script-src 'self' https://cdn.example",
       "script-src 'self' https://cdn.example 'sha256-a' 'sha256-b'; "
       "style-src 'self' 'sha256-s'"},
      {"style-src x; style-src y;  ",
       "script-src 'self' 'sha256-a' 'sha256-b'; style-src y 'self' 'sha256-s'"},
      {"", "script-src 'self' 'sha256-a' 'sha256-b'; style-src 'self' 'sha256-s'"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(page_policy(c.configured, hashes), c.expected) << c.configured;
  // With no hashes to add, no script-src or style-src is created.
  EXPECT_EQ(page_policy("default-src 'self'", {}), "default-src 'self'");
}

// Both slashes separate, empty and "." parts vanish, and ".." stays as a part of its own. A drive
// prefix takes the place of the leading slash: C:\x\y splits into C:, x and y and becomes C:x/y.
TEST(AssetKey, SplitsLikeAWindowsPath) {
  struct key_case {
    const char* name;
    const char* key;
  } cases[] = {
      {"assets/app.js", "/assets/app.js"},
      {"assets\\app.js", "/assets/app.js"},
      {"./a//b/./c", "/a/b/c"},
      {"a/../b", "/a/../b"},
      {"a/b/", "/a/b"},
      {"C:\\x\\y", "C:x/y"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(asset_key_of(c.name), c.key) << c.name;
}

// Escapes that are not two hex digits stay as they are. Of the decoded bytes, each invalid piece
// becomes one U+FFFD: E2 82 is the start of a valid sequence and counts once, while C0 AF can
// start nothing and counts twice. ED A0 80 encodes a surrogate, which UTF-8 forbids, and counts
// three times.
TEST(PercentDecode, ReplacesInvalidUtf8) {
  struct decode_case {
    const char* in;
    const char* out;
  } cases[] = {
      {"a%20b", "a b"},
      {"%zz%4", "%zz%4"},
      {"%C3%A9", "\xC3\xA9"},
      {"%E2%82", "\xEF\xBF\xBD"},
      {"%C0%AF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"%ED%A0%80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(percent_decode_lossy(c.in), c.out) << c.in;
}

// A known signature wins over the name, so PNG bytes called x.js are image/png. Plain content
// falls back to the extension, and a name without one, such as README, gives text/html.
TEST(ContentType, SniffsBeforeTheExtension) {
  auto bytes = [](std::string_view s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
  EXPECT_EQ(content_type_of(bytes("\x89PNG\r\n\x1a\nrest"), "x.js"), "image/png");
  EXPECT_EQ(content_type_of(bytes("  <!doctype html><p>"), "x.js"), "text/html");
  EXPECT_EQ(content_type_of(bytes("<svg></svg>"), "logo.svg"), "image/svg+xml");
  EXPECT_EQ(content_type_of(bytes("a,b"), "list.csv"), "text/csv");
  EXPECT_EQ(content_type_of(bytes("x"), "README"), "text/html");
  EXPECT_EQ(content_type_of(bytes("x"), "data.jsonld"), "application/ld+json");
}

TEST(ResolveAsset, FailsOnlyWhenEvenThePageIsMissing) {
  AssetProvider empty{AssetTable{}};
  http_response r = serve_page_request(empty, policy, "zarim://localhost/assets/x.js", "zarim://localhost");
  EXPECT_EQ(r.status, 500);
  EXPECT_EQ(header(r, "Content-Type"), "text/plain");
  EXPECT_EQ(header(r, "Access-Control-Allow-Origin"), "zarim://localhost");
  // The error names the path first asked for, not the page that was tried after it.
  EXPECT_EQ(body_text(r), "asset not found: assets/x.js");
}

TEST(AssetProvider, AStreamThatFailsToDecodeIsAbsent) {
  static constexpr Displacement one[] = {{0, 0}};
  // With a single slot a lookup can land only on this entry, so the empty result comes from the
  // failed decoding and not from a missed key.
  static constexpr AssetEntry broken[] = {{"/index.html", "not brotli", 10}};
  AssetProvider assets{AssetTable{one, broken, 0, {}, {}}};
  EXPECT_FALSE(assets.lookup("/index.html"));
  // The fallback is the page, which is the broken entry itself, so nothing is left to serve.
  EXPECT_FALSE(resolve_asset(assets, policy, "/"));
}

TEST(GeneratedTable, RoundTripsEveryFileInItsOwnSlot) {
  AssetProvider assets{fixture_assets};
  auto entries = assets.list_entries();
  ASSERT_EQ(entries.size(), 8u);
  std::set<std::string_view> keys;
  for (const AssetEntry& e : entries) {
    keys.insert(e.path);
    auto decoded = brotli_decode(e.stored, e.size);
    ASSERT_TRUE(decoded) << e.path;
    // Table keys start with a slash and fixture names do not: "/favicon.png" is compared with the
    // file favicon.png.
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), fixture_file(std::string(e.path.substr(1))));
    // Compares addresses, not contents: the lookup must return this very entry, so a key that
    // leads to another slot fails even if the data is equal.
    EXPECT_EQ(perfect_find(PerfectMap<AssetEntry>{fixture_assets.displacements, fixture_assets.entries,
                                                  fixture_assets.hash_key},
                           e.path),
              &e);
  }
  EXPECT_EQ(keys.size(), entries.size());
  // A perfect hash gives a slot for texts outside the table too, so the lookup has to compare the
  // stored path before it accepts the entry.
  for (const char* near_miss : {"/index.htm", "/Index.html", "/index.html ", "index.html", "/favicon.pn", ""})
    EXPECT_FALSE(assets.lookup(near_miss)) << near_miss;
  EXPECT_EQ(assets.policy_hashes("/index.html").size(), 4u);
  // The four hashes belong to the four scripts, and asking for an image gives the same number as
  // asking for the page.
  EXPECT_EQ(assets.policy_hashes("/favicon.png").size(), 4u);
}

// Random paths built from the characters that steer resolution: never a crash, never a read
// outside the table (the sanitizers watch), always 200 with the page or a real file.
TEST(ResolveAsset, RandomPathsAlwaysAnswerWithARealFile) {
  AssetProvider assets{fixture_assets};
  std::set<std::string> real;
  for (const AssetEntry& e : assets.list_entries()) {
    auto d = assets.lookup(e.path);
    real.emplace(d->begin(), d->end());
  }
  // The loop added the page as stored, with its invalid byte; requests get the repaired text, so
  // that form has to be added as well.
  real.insert(page_body());
  const std::string alphabet[] = {
      "/",           "\\", ".",    "..", "%",      "%2F",   "%5C",   "%ff",
      "%C3",         "?",  "#",    "a",  "assets", "index", ".html", "app-AbCd1234.js",
      "favicon.png", "C:", "\xff", " "};
  // The fixed seed makes a failure repeatable with the same standard library; the distributions
  // may give other values in another one.
  std::mt19937 rng(20240611);
  for (int i = 0; i < 20000; ++i) {
    std::string url = "zarim://localhost/";
    // The count is drawn once, from 0 to 12 pieces; 0 leaves the bare root, which gives the page.
    for (int n = std::uniform_int_distribution<>(0, 12)(rng); n > 0; --n)
      url += alphabet[std::uniform_int_distribution<std::size_t>(0, std::size(alphabet) - 1)(rng)];
    http_response r = serve_page_request(assets, policy, url, "zarim://localhost");
    ASSERT_EQ(r.status, 200) << url;
    ASSERT_TRUE(real.contains(body_text(r))) << url;
  }
}

} // namespace
