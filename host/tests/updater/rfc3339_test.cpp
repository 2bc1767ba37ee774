/*
 * Runs parse_rfc3339 over tables of valid and invalid times, with each row as a test of its own.
 * Valid texts are compared after to_string has written them again, which fixes both what is read
 * and the form it is written in. Invalid texts just have to fail, apart from one whose message is
 * checked as well.
 */
#include "shell/updater/rfc3339.hpp"

#include <gtest/gtest.h>

namespace {

using zarim::shell::updater::parse_rfc3339;

// An input and the form in which to_string must give it back.
struct rewrite_case {
  const char* text;
  const char* rewritten;
};

class Rfc3339Reads : public testing::TestWithParam<rewrite_case> {};

TEST_P(Rfc3339Reads, AndWritesBack) {
  auto t = parse_rfc3339(GetParam().text);
  ASSERT_TRUE(t) << t.error().message;
  EXPECT_EQ(t->to_string(), GetParam().rewritten);
}

// Writing gives capital T and Z, turns +00:00 into Z and drops trailing zeros of the fraction, so
// .500 becomes .5. Other offsets are kept as they are and the time is not converted to UTC. 2000
// has a 29 February because it is divisible by 400.
INSTANTIATE_TEST_SUITE_P(Valid, Rfc3339Reads,
                         testing::Values(rewrite_case{"2024-05-01T12:30:00Z", "2024-05-01T12:30:00Z"},
                                         rewrite_case{"2024-05-01t12:30:00z", "2024-05-01T12:30:00Z"},
                                         rewrite_case{"2024-05-01T12:30:00+00:00", "2024-05-01T12:30:00Z"},
                                         rewrite_case{"2024-05-01T12:30:00.500+02:00",
                                                      "2024-05-01T12:30:00.5+02:00"},
                                         rewrite_case{"2024-05-01T12:30:00.123456789-05:30",
                                                      "2024-05-01T12:30:00.123456789-05:30"},
                                         rewrite_case{"2024-02-29T00:00:00Z", "2024-02-29T00:00:00Z"},
                                         rewrite_case{"2000-02-29T23:59:59Z", "2000-02-29T23:59:59Z"}));

class Rfc3339Refuses : public testing::TestWithParam<const char*> {};

TEST_P(Rfc3339Refuses, DatesThatDoNotExistOrAreMalformed) {
  EXPECT_FALSE(parse_rfc3339(GetParam())) << GetParam();
}

// 1900 is divisible by 100 but not by 400, so it has no 29 February. An offset is required and
// needs its colon and an hour below 24, a decimal point needs digits after it, and text after the
// Z is refused.
INSTANTIATE_TEST_SUITE_P(
    Invalid, Rfc3339Refuses,
    testing::Values("2024-02-30T10:00:00Z", "2023-02-29T10:00:00Z", "1900-02-29T10:00:00Z",
                    "2024-04-31T10:00:00Z", "2024-13-01T10:00:00Z", "2024-00-10T10:00:00Z",
                    "2024-01-00T10:00:00Z", "2024-01-01T24:00:00Z", "2024-01-01T10:60:00Z",
                    "2024-01-01T10:00:61Z", "2024-01-01T10:00:00", "2024-01-01 10:00:00Z",
                    "2024-01-01T10:00:00.Z", "2024-01-01T10:00:00+0200", "2024-01-01T10:00:00+24:00",
                    "2024-01-01", "2024-01-01T10:00:00Zjunk"));

TEST(Rfc3339, NamesTheMissingDay) {
  EXPECT_EQ(parse_rfc3339("2024-02-30T10:00:00Z").error().message,
            "the day 30 does not exist in February 2024");
}

} // namespace
