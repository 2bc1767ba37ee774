/*
 * Checks that a message is cut at its first two line breaks into key, command and arguments text,
 * and what comes back when it has fewer than two.
 */
#include "shell/message_call.hpp"

#include <gtest/gtest.h>

namespace {

using namespace zarim::shell;

TEST(MessageCall, SplitsKeyCommandAndArgumentsText) {
  struct message_case {
    const char* what;
    std::string text;
    std::string key;
    std::string cmd;
    std::string json;
  };
  const message_case cases[] = {
      {"a call", "k1\nplugin:app|version\n{}", "k1", "plugin:app|version", "{}"},
      {"line breaks inside the arguments stay", "k\nc\n{\"a\":\n\"x\\ny\"}", "k", "c", "{\"a\":\n\"x\\ny\"}"},
      {"no arguments text", "k\nc\n", "k", "c", ""},
      {"an empty key", "\nc\n{}", "", "c", "{}"},
  };
  for (const auto& c : cases) {
    const ipc_message call = message_call(c.text);
    EXPECT_EQ(call.key, c.key) << c.what;
    EXPECT_EQ(call.cmd, c.cmd) << c.what;
    EXPECT_EQ(std::get<json_text>(call.payload).text, c.json) << c.what;
  }
}

TEST(MessageCall, ATextWithoutBothLineBreaksCarriesNoKey) {
  for (const std::string text : {"", "k", "k\nplugin:app|version", "{\"key\":\"k\"}"}) {
    const ipc_message call = message_call(text);
    EXPECT_TRUE(call.key.empty()) << text;
    // The payload holds another type here: a complete message carries unparsed json_text, an
    // incomplete one a discarded JSON value. std::get throws if the other type is held.
    EXPECT_TRUE(std::get<nlohmann::json>(call.payload).is_discarded()) << text;
  }
}

} // namespace
