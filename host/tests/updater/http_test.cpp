/*
 * Checks the updater's small HTTP text helpers with literal inputs: the reading of a
 * Content-Length value, and the validation and lookup of headers.
 */
#include "shell/updater/http.hpp"

#include <gtest/gtest.h>

namespace {

using namespace zarim::shell::updater;

TEST(ContentLength, OnlyAPlainDecimalNumber) {
  struct row {
    const char* value;
    std::optional<std::uint64_t> length;
  };
  // 2^64 - 1 still fits the result type, while one more must give nullopt instead of wrapping
  // round to 0.
  const row rows[] = {
      {"0", 0},
      {"200002", 200002},
      {"+12", 12},
      {" 12 ", 12},
      {"18446744073709551615", 18446744073709551615u},
      {"18446744073709551616", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-1", std::nullopt},
      {"1 2", std::nullopt},
      {"0x10", std::nullopt},
      {"12, 12", std::nullopt},
  };
  for (const auto& r : rows)
    EXPECT_EQ(parse_content_length(r.value), r.length) << r.value;
}

TEST(Headers, ATokenNameAndNoLineBreakInTheValue) {
  EXPECT_TRUE(valid_header("X-Token", "a b; c=d"));
  EXPECT_TRUE(valid_header("accept", ""));
  EXPECT_FALSE(valid_header("", "v"));
  EXPECT_FALSE(valid_header("Bad Name", "v"));
  EXPECT_FALSE(valid_header("X:Y", "v"));
  EXPECT_FALSE(valid_header("X", "a\r\nInjected: 1"));
  // The explicit length keeps the NUL in the string; without it the value would end after "a" and
  // be valid.
  EXPECT_FALSE(valid_header("X", std::string("a\0b", 3)));
  EXPECT_EQ(find_header({{"Accept", "a"}, {"accept", "b"}}, "ACCEPT"), "a");
}

} // namespace
