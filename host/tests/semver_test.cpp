/*
 * Checks parse_semver, compare and to_string against fixed version texts. Parameterised suites run
 * one test per row, for pairs in ascending order and for texts that must be refused. Parsing gives
 * an empty result on bad input, so the ordering test asserts both values before it dereferences
 * them.
 */
#include "shell/semver.hpp"

#include <gtest/gtest.h>

namespace {

using zarim::shell::compare;
using zarim::shell::parse_semver;

struct ordering_case {
  const char* lower;
  const char* higher;
};

class SemverOrdering : public testing::TestWithParam<ordering_case> {};

TEST_P(SemverOrdering, SortsTheFirstBelowTheSecond) {
  auto a = parse_semver(GetParam().lower), b = parse_semver(GetParam().higher);
  ASSERT_TRUE(a && b);
  // Both directions are compared, so an ordering that contradicts itself when the operands are
  // swapped fails.
  EXPECT_TRUE(compare(*a, *b) < 0);
  EXPECT_TRUE(compare(*b, *a) > 0);
}

// Numeric identifiers compare as numbers, so beta.2 is below beta.11. Unlike precedence in the
// SemVer standard, build metadata counts here: 0.2.1 is below 0.2.1+2.
INSTANTIATE_TEST_SUITE_P(
    Precedence, SemverOrdering,
    testing::Values(ordering_case{"0.2.0", "0.2.1"}, ordering_case{"0.2.1-rc.1", "0.2.1"},
                    ordering_case{"0.2.1", "0.2.2"}, ordering_case{"0.2.9", "0.10.0"},
                    ordering_case{"0.2.1", "0.3.0-beta.1"}, ordering_case{"1.0.0-alpha", "1.0.0-alpha.1"},
                    ordering_case{"1.0.0-alpha.1", "1.0.0-alpha.beta"},
                    ordering_case{"1.0.0-beta.2", "1.0.0-beta.11"},
                    ordering_case{"1.0.0-rc.1", "1.0.0-rc.1+b"}, ordering_case{"0.2.1", "0.2.1+2"},
                    ordering_case{"18446744073709551614.0.0", "18446744073709551615.0.0"}));

TEST(Semver, EqualOnlyWhenEveryPartMatches) {
  EXPECT_TRUE(compare(*parse_semver("1.2.3-rc.1+b.7"), *parse_semver("1.2.3-rc.1+b.7")) == 0);
  EXPECT_TRUE(compare(*parse_semver("1.2.3+b.7"), *parse_semver("1.2.3+b.8")) != 0);
}

TEST(Semver, ReadsEachPart) {
  EXPECT_EQ(parse_semver("1.22.333-rc.1+build.5"),
            (zarim::shell::semver{1, 22, 333, {"rc", "1"}, {"build", "5"}}));
}

TEST(Semver, WritesTheNormalForm) {
  EXPECT_EQ(parse_semver("10.20.30-rc.1.x-y+build.5")->to_string(), "10.20.30-rc.1.x-y+build.5");
}

class SemverRefuses : public testing::TestWithParam<const char*> {};

TEST_P(SemverRefuses, TextThatIsNotSemver) { EXPECT_FALSE(parse_semver(GetParam())) << GetParam(); }

// 18446744073709551616 is 2^64, one past what an unsigned 64-bit part can hold; the ordering table
// uses the largest value that fits.
INSTANTIATE_TEST_SUITE_P(Grammar, SemverRefuses,
                         testing::Values("", "1", "1.2", "1.2.3.4", "01.2.3", "1.02.3", "1.2.03", "1.2.3-",
                                         "1.2.3-01", "1.2.3-a..b", "1.2.3+", "1.2.3+a..b", "1.2.3-a_b",
                                         "v1.2.3", "1.2.x", "1..3", "18446744073709551616.0.0", "-1.2.3"));

} // namespace
