#include "shell/raw_call.hpp"

#include <gtest/gtest.h>

namespace {

using namespace zarim::shell;
using nlohmann::json;

std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

json bin(std::string_view text) { return json::binary(bytes_of(text)); }

TEST(RawCall, ABodyWithoutByteArgumentsIsTheBytesPayload) {
  ipc_message call = raw_call_message({"k", "secure_get", "", ""}, bytes_of(std::string("\0a\xff", 3)));
  EXPECT_EQ(call.key, "k");
  EXPECT_EQ(call.cmd, "secure_get");
  EXPECT_EQ(std::get<raw_payload>(call.payload).bytes, std::string("\0a\xff", 3));
}

TEST(RawCall, AJsonBodyIsReadAsTheMessageTextWouldBe) {
  const std::string text = R"({"event":"e","payload":"\u00e9 \ud83d\ude00"})";
  ipc_message call = raw_call_message({"k", "plugin:event|emit", "", "json"}, bytes_of(text));
  EXPECT_EQ(std::get<json_text>(call.payload).text, text);
  EXPECT_EQ(std::get<json>(read_arguments(std::move(call.payload))),
            (json{{"event", "e"}, {"payload", "\u00e9 \U0001F600"}}));

  ipc_message broken = raw_call_message({"k", "plugin:event|emit", "", "json"}, bytes_of("{\"event\":"));
  EXPECT_TRUE(std::get<json>(read_arguments(std::move(broken.payload))).is_discarded());
}

TEST(RawCall, ByteArgumentsJoinTheJsonArgumentsThatFollowThem) {
  struct body_case {
    const char* name;
    const char* byte_arguments;
    std::string body;
    json expected;
  } cases[] = {
      {"one argument",
       "contents=3",
       std::string("\0\x01\xff", 3) + R"({"path":"/d/\u00e9.bin"})",
       {{"path", "/d/\u00e9.bin"}, {"contents", bin(std::string("\0\x01\xff", 3))}}},
      {"two, in order",
       "a=2,b=1",
       std::string("xyz") + R"({"n":1})",
       {{"n", 1}, {"a", bin("xy")}, {"b", bin("z")}}},
      {"empty bytes", "contents=0", "{}", {{"contents", bin("")}}},
      {"a percent-encoded name", "file%20data=1", "q{}", {{"file data", bin("q")}}},
      {"bytes replace a JSON value", "contents=1", R"(Z{"contents":[1,2]})", {{"contents", bin("Z")}}},
  };
  for (const auto& c : cases) {
    ipc_message call =
        raw_call_message({"k", "plugin:fs|write_file", c.byte_arguments, ""}, bytes_of(c.body));
    ASSERT_TRUE(std::holds_alternative<json>(call.payload)) << c.name;
    const json& args = std::get<json>(call.payload);
    EXPECT_EQ(args, c.expected) << c.name << ": " << args.dump();
  }
}

TEST(RawCall, ABodyThatDoesNotMatchItsHeadersGivesArgumentsThatAreNotJson) {
  struct broken_case {
    const char* byte_arguments;
    const char* body;
  } cases[] = {
      {"contents=9", "abc{}"},      // more bytes named than sent
      {"a=2,b=2", "abc{}"},         // the second runs past the end
      {"contents", "abc{}"},        // no length
      {"=3", "abc{}"},              // no name
      {"contents=x", "abc{}"},      // not a number
      {"contents=-1", "abc{}"},     // not a length
      {"contents=3", "abc"},        // no JSON after the bytes
      {"contents=3", "abc[1,2]"},   // JSON that is not an object
      {"contents=3", "abc{\"p\":"}, // cut short
  };
  for (const auto& c : cases) {
    ipc_message call =
        raw_call_message({"k", "plugin:fs|write_file", c.byte_arguments, ""}, bytes_of(c.body));
    ASSERT_TRUE(std::holds_alternative<json>(call.payload)) << c.byte_arguments << " " << c.body;
    EXPECT_TRUE(std::get<json>(call.payload).is_discarded()) << c.byte_arguments << " " << c.body;
  }
}

} // namespace
