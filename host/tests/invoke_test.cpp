#include "shell/app_handle.hpp"
#include "shell/invoke.hpp"

#include <gtest/gtest.h>

namespace {

using zarim::shell::invoke_responder;

TEST(InvokeResponder, AnswersOnceWhateverIsCalledLater) {
  int answers = 0;
  bool last_ok = false;
  invoke_responder responder{[&](bool ok, nlohmann::json) {
    ++answers;
    last_ok = ok;
  }};
  invoke_responder copy = responder;
  responder.resolve(nullptr);
  copy.reject("late");
  responder.resolve(1);
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(last_ok);
  EXPECT_TRUE(copy.answered());
}

TEST(StateRegistry, FindsByTypeAndRefusesASecond) {
  zarim::shell::state_registry registry;
  struct counter {
    int value = 0;
  };
  EXPECT_EQ(registry.find<counter>(), nullptr);
  auto first = std::make_shared<counter>();
  EXPECT_TRUE(registry.manage(first));
  EXPECT_FALSE(registry.manage(std::make_shared<counter>()));
  EXPECT_EQ(registry.find<counter>(), first);
}

} // namespace
