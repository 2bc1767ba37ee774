/*
 * Checks parse_url from both sides: addresses it must split and normalise, and malformed ones it
 * must refuse with a message. The two tables feed one parameterised test each, so a new address
 * needs only a new row.
 */
#include "shell/url.hpp"

#include <gtest/gtest.h>

namespace {

using zarim::shell::parse_url;
using zarim::shell::url;

struct read_case {
  const char* text;
  url expected;
};

class UrlReads : public ::testing::TestWithParam<read_case> {};

TEST_P(UrlReads, SplitsAndNormalises) {
  auto read = parse_url(GetParam().text);
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(*read, GetParam().expected);
}

// The first expected field is the whole normalised address. It keeps user info, query and
// fragment, which the other fields leave out. A missing path becomes "/", a missing port stays
// empty, and the two bytes of "é" become %C3%A9, while an existing %2B is not escaped again.
INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlReads,
    ::testing::Values(
        read_case{"http://localhost:1420/", {"http://localhost:1420/", "http", "localhost", 1420, "/"}},
        read_case{"HTTPS://API.Example.org",
                  {"https://api.example.org/", "https", "api.example.org", {}, "/"}},
        read_case{"https://127.0.0.1:8452/u/windows/0.2.1%2Bb.1?x=1#top",
                  {"https://127.0.0.1:8452/u/windows/0.2.1%2Bb.1?x=1#top", "https", "127.0.0.1", 8452,
                   "/u/windows/0.2.1%2Bb.1"}},
        // The endpoint template keeps its placeholders.
        read_case{"https://h/u/{{target}}/{{current_version}}",
                  {"https://h/u/{{target}}/{{current_version}}",
                   "https",
                   "h",
                   {},
                   "/u/{{target}}/{{current_version}}"}},
        read_case{"socks5://user:pw@[::1]:1080",
                  {"socks5://user:pw@[::1]:1080/", "socks5", "[::1]", 1080, "/"}},
        read_case{"https://h/caf\xc3\xa9", {"https://h/caf%C3%A9", "https", "h", {}, "/caf%C3%A9"}}));

class UrlRefuses : public ::testing::TestWithParam<const char*> {};

TEST_P(UrlRefuses, WithTheReadersMessage) {
  auto read = parse_url(GetParam());
  ASSERT_FALSE(read) << GetParam();
  EXPECT_TRUE(read.error().message.starts_with("invalid URL")) << read.error().message;
}

// Among these are a port above 65535, a scheme that starts with a digit, an unclosed IPv6 bracket
// and a control character.
INSTANTIATE_TEST_SUITE_P(Malformed, UrlRefuses,
                         ::testing::Values("not a url", "localhost:1420", "://h/", "1http://h/",
                                           "https:///path", "https://h:99999/", "https://h:12a/",
                                           "https://two words/", "https://h/two words", "https://h/\x7f",
                                           "https://[::1/", "https://h^/"));

// The length is explicit, 10 characters plus the NUL and "x", because a view made from the bare
// literal would end at the NUL and hold a valid address.
TEST(Url, ANulByteIsNamedNotEchoed) {
  EXPECT_EQ(parse_url(std::string_view("https://h/\0x", 12)).error().message, "invalid URL: NUL byte");
}

} // namespace
