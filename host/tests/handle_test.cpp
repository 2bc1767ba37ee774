/*
 * Proves that a handle over plain ints calls its deleter once for each value it owns and never for
 * one it gave away. The deleter appends to a shared list, which the fixture clears before each
 * test.
 */
#include "shell/handle.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> released;
void release_int(int value) { released.push_back(value); }
using int_handle = zarim::shell::handle<int, release_int>;

class HandleTest : public testing::Test {
protected:
  void SetUp() override { released.clear(); }
};

TEST_F(HandleTest, ReleasesOnceWhenDestroyed) {
  { int_handle h{7}; }
  EXPECT_EQ(released, std::vector<int>{7});
}

TEST_F(HandleTest, MoveTransfersOwnership) {
  int_handle a{1};
  int_handle b{std::move(a)};
  EXPECT_FALSE(a);
  ASSERT_TRUE(b);
  b = int_handle{2};
  EXPECT_EQ(released, std::vector<int>{1});
  b.reset();
  EXPECT_EQ(released, (std::vector<int>{1, 2}));
}

TEST_F(HandleTest, ReleaseGivesUpOwnership) {
  int_handle h{3};
  EXPECT_EQ(h.release(), 3);
  h.reset();
  EXPECT_TRUE(released.empty());
}

TEST_F(HandleTest, SelfMoveKeepsValue) {
  int_handle h{4};
  // The alias names h itself, so the assignment below is a self-move; releasing the old value
  // first would record 4.
  int_handle& alias = h;
  h = std::move(alias);
  EXPECT_EQ(h.get(), 4);
  EXPECT_TRUE(released.empty());
}

} // namespace
