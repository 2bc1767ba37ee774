/*
 * Exercises what answers a page's call: a responder that lets a single answer through, the text a
 * reply is sent as, and the registry that shares state by type. The sinks are lambdas that count
 * or record what reaches them.
 */
#include "shell/app_handle.hpp"
#include "shell/invoke.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using zarim::shell::invoke_responder;

TEST(InvokeResponder, AnswersOnceWhateverIsCalledLater) {
  int answers = 0;
  bool last_ok = false;
  invoke_responder responder{[&](bool ok, nlohmann::json) {
    ++answers;
    last_ok = ok;
  }};
  // The copy shares the answered state with the original, so its late reject is dropped: answers
  // stays 1 and last_ok stays true.
  invoke_responder copy = responder;
  responder.resolve(nullptr);
  copy.reject("late");
  responder.resolve(1);
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(last_ok);
  EXPECT_TRUE(copy.answered());
}

TEST(ReplyText, ReplacesInvalidUtf8InsteadOfThrowing) {
  // A Latin-1 byte in a server's message or a file's text.
  const std::string latin1 = "caf\xe9 \xff end";
  std::string text;
  ASSERT_NO_THROW(text = zarim::shell::reply_text(false, latin1));
  const auto parsed = nlohmann::json::parse(text);
  EXPECT_EQ(parsed["ok"], false);
  EXPECT_EQ(parsed["error"], "caf\xef\xbf\xbd \xef\xbf\xbd end");
  EXPECT_EQ(nlohmann::json::parse(zarim::shell::reply_text(true, {{"name", "\xe9.txt"}}))["value"]["name"],
            "\xef\xbf\xbd.txt");
}

TEST(InvokeResponder, ASinkThatThrowsLeavesTheCallOpenForTheRejection) {
  std::vector<bool> delivered;
  invoke_responder responder{[&](bool ok, nlohmann::json) {
    // Throws before anything is recorded. If the responder already counted as answered here, the
    // rejection sent by reject_thrown would be dropped and delivered would stay empty.
    if (ok) throw std::runtime_error("cannot build the reply");
    delivered.push_back(ok);
  }};
  zarim::shell::reject_thrown(responder, [&] { responder.resolve("value"); });
  EXPECT_EQ(delivered, std::vector<bool>{false});
  EXPECT_TRUE(responder.answered());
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
