/*
 * Checks how command arguments are read from an invoke payload and what text a failed read gives.
 * A table runs through one parameterised test: each row has a payload, a reader and the string
 * that shown makes of the result, so values, absent optionals and errors all compare as text. The
 * later tests cover a failure reason supplied by the caller, and the dialog and notification
 * requests read from JSON arguments.
 */
#include "shell/command_args.hpp"
#include "shell/plugins/dialog_requests.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace zarim::shell;
using nlohmann::json;

// What a reader made of the arguments: "= VALUE", "absent", or the failure's text.
template <typename T> std::string shown(const std::expected<T, error>& read) {
  // The error is ruled out first, since each branch below dereferences the result.
  if (!read) return read.error().message;
  if constexpr (std::is_same_v<T, const json*>) {
    return "= " + (*read)->dump();
  } else if constexpr (requires { read->has_value(); }) {
    // The requires test above goes through read->, so it asks whether the value inside the
    // expected is itself an optional; the expected's own has_value does not count.
    if (!*read) return "absent";
    // The first star opens the expected and the second the optional. The dump keeps JSON quoting,
    // so the number 7 shows as = 7 while a text would show in quotes.
    return "= " + json(**read).dump();
  } else {
    return "= " + json(*read).dump();
  }
}

// One row of the table. The name also becomes the test's name once other characters are stripped,
// so two rows must differ in their letters or digits.
struct reader_case {
  const char* name;
  invoke_payload payload;
  std::function<std::string(const command_args&)> read;
  std::string expected;
};

// Each lambda fixes one reader and the key. Because shown turns every return type into a string,
// readers of text, numbers and flags all fit the one std::function signature of a row.
auto text = [](const command_args& a) { return shown(a.text("key")); };
auto number = [](const command_args& a) { return shown(a.whole_number("key")); };
auto optional_text = [](const command_args& a) { return shown(a.optional_text("key")); };
auto optional_number = [](const command_args& a) { return shown(a.optional_whole_number("key")); };
auto flag = [](const command_args& a) { return shown(a.optional_flag("key")); };

const std::string prefix = "invalid args `key` for command `cmd`: ";

class CommandArgs : public testing::TestWithParam<reader_case> {};

TEST_P(CommandArgs, ReadsOrFailsWithTheCommandTablesText) {
  const reader_case& c = GetParam();
  EXPECT_EQ(c.read(command_args(c.payload, "cmd")), c.expected);
}

// A required reader fails on a missing key, a payload that is no object, null, a wrong type or
// bytes. An optional one takes a missing key, null and bytes as absent but still rejects a wrong
// type. The row with 42 is parsed from text because nlohmann stores a parsed non-negative number
// as unsigned, while the C++ literal 7 further down is stored as signed; both must be accepted.
INSTANTIATE_TEST_SUITE_P(
    Readers, CommandArgs,
    testing::Values(reader_case{"text", json{{"key", "hello"}}, text, R"(= "hello")"},
                    reader_case{"missing text", json{{"other", 1}}, text,
                                prefix + "command cmd missing required key key"},
                    reader_case{"arguments that are no object", json::array({"key"}), text,
                                prefix + "command cmd missing required key key"},
                    reader_case{"text of another type", json{{"key", 3}}, text,
                                prefix + "invalid type: number, expected a string"},
                    reader_case{"null for a required text", json{{"key", nullptr}}, text,
                                prefix + "invalid type: null, expected a string"},
                    reader_case{
                        "bytes instead of JSON", raw_payload{"abc"}, text,
                        prefix +
                            "command cmd expected a value for key key but the IPC call used a bytes payload"},
                    reader_case{"whole number", json::parse(R"({"key": 42})"), number, "= 42"},
                    reader_case{"negative number", json{{"key", -1}}, number,
                                prefix + "invalid type: number, expected a whole number"},
                    reader_case{"fraction", json{{"key", 1.5}}, number,
                                prefix + "invalid type: number, expected a whole number"},
                    reader_case{"number as text", json{{"key", "5"}}, number,
                                prefix + "invalid type: string, expected a whole number"},
                    reader_case{"absent optional", json::object(), optional_text, "absent"},
                    reader_case{"null optional", json{{"key", nullptr}}, optional_text, "absent"},
                    reader_case{"optional of another type", json{{"key", 3}}, optional_text,
                                prefix + "invalid type: number, expected a string"},
                    reader_case{"optional from bytes", raw_payload{"abc"}, optional_text, "absent"},
                    reader_case{"optional number", json{{"key", 7}}, optional_number, "= 7"},
                    reader_case{"flag", json{{"key", true}}, flag, "= true"},
                    reader_case{"flag of another type", json{{"key", "yes"}}, flag,
                                prefix + "invalid type: string, expected a boolean"}),
    [](const testing::TestParamInfo<reader_case>& info) {
      std::string name = info.param.name;
      // GoogleTest does not allow spaces in a test name, so "missing text" becomes "missingtext".
      // The cast is needed because isalnum is undefined for a negative char.
      std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
      return name;
    });

TEST(CommandArgs, AReasonOfTheCommandsOwnTakesTheSameForm) {
  // The payload is empty, yet the message names contents: key and reason come from the call, the
  // command's name from the constructor.
  EXPECT_EQ(
      command_args(json::object(), "write_file").invalid("contents", "expected a list of bytes").message,
      "invalid args `contents` for command `write_file`: expected a list of bytes");
}

TEST(DialogRequests, DefaultsFiltersAndMalformedLists) {
  // The flag chooses between opening (false) and saving (true), which sets both the default title
  // and the command named in an error.
  auto open = read_file_dialog(json::object(), false);
  ASSERT_TRUE(open);
  EXPECT_EQ(open->title, "Open");
  EXPECT_FALSE(open->multiple || open->directory || open->recursive);

  // nlohmann reads a braced list of pairs that each start with a string as an object, and other
  // braced lists as arrays. The filters here are therefore an array of one object, whose
  // extensions are an array of one string.
  auto save = read_file_dialog(json{{"defaultPath", "/tmp/a.pdf"},
                                    {"multiple", true},
                                    {"filters", {{{"name", "PDF"}, {"extensions", {"pdf"}}}}}},
                               true);
  ASSERT_TRUE(save);
  EXPECT_EQ(save->title, "Save");
  EXPECT_EQ(save->default_path, "/tmp/a.pdf");
  EXPECT_FALSE(save->multiple); // several files only when opening
  ASSERT_EQ(save->filters.size(), 1u);
  EXPECT_EQ(save->filters[0].extensions, (std::vector<std::string>{"pdf"}));

  // This entry has no name and its extension is a number. The failure is reported for the filters
  // key as a whole, not for the entry inside it.
  EXPECT_EQ(read_file_dialog(json{{"filters", {{{"extensions", {1}}}}}}, false).error().message,
            "invalid args `filters` for command `open`: expected a list of {name, extensions}");
  EXPECT_EQ(read_file_dialog(json{{"title", 5}}, true).error().message,
            "invalid args `title` for command `save`: invalid type: number, expected a string");
}

TEST(DialogRequests, MessagesAndNotifications) {
  auto message = read_message_dialog(json{{"message", "Saved"}, {"kind", "warning"}});
  ASSERT_TRUE(message);
  EXPECT_EQ(message->level, message_dialog_request::kind::warning);
  // An unknown kind falls back to info instead of failing, whereas a missing message below is an
  // error.
  EXPECT_EQ(read_message_dialog(json{{"message", "Saved"}, {"kind", "odd"}})->level,
            message_dialog_request::kind::info);
  EXPECT_FALSE(read_message_dialog(json::object()));

  // The fields may sit under options, as here, or directly at the top level, as in the next check.
  EXPECT_EQ(read_notification(json{{"options", {{"title", "New mail"}, {"body", "From Ada"}}}})->body,
            "From Ada");
  EXPECT_EQ(read_notification(json{{"title", "New mail"}})->title, "New mail");
}

} // namespace
