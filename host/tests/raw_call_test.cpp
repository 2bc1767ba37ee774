/*
 * Checks how a call sent by a page as raw bytes becomes an ipc_message and how its answer gets
 * back. Four header texts (key, command, byte arguments, form) and a body make a message; the last
 * two decide whether the payload is untouched bytes, JSON text, or a JSON object with binary
 * values merged in. Bodies arrive through a reader callback that returns a byte count, zero at the
 * end or nullopt on failure. Answers go through a responder that posts its work to a queue, which
 * the test drains by hand.
 */
#include "shell/raw_call.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <expected>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace zarim::shell;
using nlohmann::json;

std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

json bin(std::string_view text) { return json::binary(bytes_of(text)); }

TEST(RawCall, ABodyWithoutByteArgumentsIsTheBytesPayload) {
  ipc_message call = raw_call_message({"k", "secure_get", "", ""}, std::string("\0a\xff", 3));
  EXPECT_EQ(call.key, "k");
  EXPECT_EQ(call.cmd, "secure_get");
  EXPECT_EQ(std::get<raw_payload>(call.payload).bytes, std::string("\0a\xff", 3));
}

TEST(RawCall, AJsonBodyIsReadAsTheMessageTextWouldBe) {
  const std::string text = R"({"event":"e","payload":"\u00e9 \ud83d\ude00"})";
  ipc_message call = raw_call_message({"k", "plugin:event|emit", "", "json"}, text);
  EXPECT_EQ(std::get<json_text>(call.payload).text, text);
  EXPECT_EQ(std::get<json>(read_arguments(std::move(call.payload))),
            (json{{"event", "e"}, {"payload", "\u00e9 \U0001F600"}}));

  ipc_message broken = raw_call_message({"k", "plugin:event|emit", "", "json"}, "{\"event\":");
  EXPECT_TRUE(std::get<json>(read_arguments(std::move(broken.payload))).is_discarded());
}

TEST(RawCall, ByteArgumentsJoinTheJsonArgumentsThatFollowThem) {
  struct body_case {
    const char* name;
    // Comma-separated name=length pairs, in the order their bytes lie at the front of the body.
    // With a=2,b=1 and xyz{"n":1}, a takes xy, b takes z and the JSON starts at the fourth byte.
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
    // Each row gives an ordinary message whose arguments are a discarded value, with no exception,
    // so a caller has to test is_discarded before using them. For contents=3 with the body abc,
    // the bytes are complete but nothing is left to parse.
    EXPECT_TRUE(std::get<json>(call.payload).is_discarded()) << c.byte_arguments << " " << c.body;
  }
}

TEST(RawCall, ARequestIsReadAsTheFormItsHeadersName) {
  const std::string body = std::string("Z") + R"({"path":"/d/a"})";
  auto read_from = [](const std::string& source) {
    // offset belongs to the closure, so each read_from call starts again at the front.
    // std::string::copy returns 0 once offset reaches the size, which is how this reader reports
    // the end.
    return [&source, offset = std::size_t{0}](char* buffer,
                                              std::size_t room) mutable -> std::optional<std::size_t> {
      const std::size_t n = source.copy(buffer, room, offset);
      offset += n;
      return n;
    };
  };
  const auto payload = [&](const char* byte_arguments, const char* form) {
    // The declared length of 4 is less than the 16 bytes of body, so these cases also show that it
    // doesn't cut the read short.
    auto call = raw_call_from_body({"k", "c", byte_arguments, form}, 4, read_from(body));
    EXPECT_TRUE(call);
    return call ? std::move(call->payload) : page_arguments{};
  };
  EXPECT_EQ(std::get<raw_payload>(payload("", "")).bytes, body);
  // The json form takes precedence over byte arguments: the leading Z stays in the text and
  // contents isn't split off.
  EXPECT_EQ(std::get<json_text>(payload("contents=1", "json")).text, body);
  EXPECT_EQ(std::get<json>(payload("contents=1", "")), (json{{"path", "/d/a"}, {"contents", bin("Z")}}));

  auto failing = [](char*, std::size_t) -> std::optional<std::size_t> { return std::nullopt; };
  EXPECT_FALSE(raw_call_from_body({"k", "c", "", ""}, 0, failing));
  EXPECT_FALSE(raw_call_from_body({"k", "c", "contents=1", ""}, 0, failing));
}

TEST(RawCall, ASizeHintIsADecimalNumberOfBytesWithinALimit) {
  struct hint_case {
    const char* header;
    // 0 also stands for no usable hint: text that isn't a decimal number throughout, such as 12ab,
    // gives 0 and not 12. Large values are capped at 256 << 20, or 268435456 bytes.
    std::size_t expected;
  } cases[] = {
      {"1048576", 1048576},           {"0", 0}, {"", 0}, {"12ab", 0}, {"-1", 0}, {" 5", 0},
      {"99999999999999999999999", 0}, // past the number type
      {"1099511627776", 256U << 20U}, // a TiB asks for more than is reserved at once
  };
  for (const auto& c : cases)
    EXPECT_EQ(raw_body_size_hint(c.header), c.expected) << c.header;
}

// Why a read gave nothing; nothing when it gave a body.
template <class T>
std::optional<raw_body_failure> failure_of(const std::expected<T, raw_body_failure>& read) {
  return read ? std::nullopt : std::optional(read.error());
}

TEST(RawCall, ABodyIsReadWholeWhateverItsDeclaredLengthAndPieces) {
  const std::string source = std::string(200UL * 1024UL, 'x') + std::string("\0\xff", 2);
  struct read_case {
    const char* name;
    std::size_t declared;
    std::size_t step; // most bytes one read gives
    // Offset from which reads fail. With steps of 1000 and a value of 5000, five full reads
    // succeed and the sixth gives nullopt.
    std::optional<std::size_t> fails_at;
  } cases[] = {
      {"declared exactly, one read", source.size(), source.size(), std::nullopt},
      {"declared exactly, small reads", source.size(), 1000, std::nullopt},
      {"no length declared", 0, 64UL * 1024UL, std::nullopt},
      {"declared too short", 1000, 7000, std::nullopt},
      {"declared too long", source.size() + 5000, 64UL * 1024UL, std::nullopt},
      {"failing inside the declared length", source.size(), 1000, 5000},
      {"failing after it", 1000, 1000, 150UL * 1024UL},
  };
  for (const auto& c : cases) {
    std::size_t offset = 0;
    auto read = [&](char* buffer, std::size_t room) -> std::optional<std::size_t> {
      if (c.fails_at && offset >= *c.fails_at) return std::nullopt;
      // Gives 0 when the source is used up. offset never passes source.size(), so the unsigned
      // subtraction can't wrap.
      const std::size_t n = std::min({room, c.step, source.size() - offset});
      source.copy(buffer, n, offset);
      offset += n;
      return n;
    };
    const auto text = read_body<std::string>(c.declared, read);
    // The reader shares this offset by reference; without the reset the second body would begin
    // where the first one stopped.
    offset = 0;
    const auto bytes = read_body<std::vector<std::uint8_t>>(c.declared, read);
    if (c.fails_at) {
      EXPECT_EQ(failure_of(text), raw_body_failure::unreadable) << c.name;
      EXPECT_EQ(failure_of(bytes), raw_body_failure::unreadable) << c.name;
      continue;
    }
    EXPECT_EQ(text.value_or(""), source) << c.name;
    EXPECT_EQ(bytes.value_or(std::vector<std::uint8_t>()), bytes_of(source)) << c.name;
  }
}

TEST(RawCall, ABodyOverTheLimitIsRefusedByItsAnnouncedSizeOrOnceItGrowsPastIt) {
  // The limit itself is allowed and one byte more is refused. A number too large for the type
  // counts as too large here, while raw_body_size_hint turns the same text into 0.
  EXPECT_TRUE(raw_body_announced_too_large(std::to_string(raw_body_limit + 1)));
  EXPECT_TRUE(raw_body_announced_too_large("99999999999999999999999"));
  EXPECT_FALSE(raw_body_announced_too_large(std::to_string(raw_body_limit)));
  EXPECT_FALSE(raw_body_announced_too_large(""));
  // A page that announces less than it sends is stopped at the limit, not read to its end.
  std::size_t given = 0;
  // Reports neither an end nor a failure, so only the limit can stop the read. given counts what
  // was handed out, and the checks below allow 64 KiB over the limit for the last piece.
  auto endless = [&given](char* buffer, std::size_t room) -> std::optional<std::size_t> {
    std::fill_n(buffer, room, 'x');
    given += room;
    return room;
  };
  EXPECT_EQ(failure_of(raw_call_from_body({"k", "c", "", "json"}, 10, endless)), raw_body_failure::too_large);
  EXPECT_LE(given, raw_body_limit + (64U << 10U));
  given = 0;
  EXPECT_EQ(failure_of(raw_call_from_body({"k", "c", "contents=1", ""}, 0, endless)),
            raw_body_failure::too_large);
  EXPECT_LE(given, raw_body_limit + (64U << 10U));
}

// The main thread of a backend: posted jobs wait until the test runs them.
struct posted_jobs {
  std::vector<std::function<void()>> jobs;
  std::mutex lock;
  std::function<void(std::function<void()>)> post() {
    // The closure keeps a plain pointer to this object, so posted_jobs must outlive whatever holds
    // the closure.
    return [this](std::function<void()> job) {
      std::lock_guard guard(lock);
      jobs.push_back(std::move(job));
    };
  }
  void run() {
    std::vector<std::function<void()>> now;
    {
      // Jobs are taken out under the lock but run after it is released, so a job may post again
      // without a deadlock; what it posts waits for the next run.
      std::lock_guard guard(lock);
      now.swap(jobs);
    }
    for (auto& job : now)
      job();
  }
};

TEST(RawCall, AnAnswerIsFinishedOnceOnTheMainThreadAndADroppedCallIsRefused) {
  posted_jobs main;
  std::vector<std::optional<std::string>> finished;
  auto finish = [&](std::optional<std::string> text) { finished.push_back(std::move(text)); };

  {
    // Goes out of scope before the jobs run, so destroying a responder that has answered is
    // covered too: it must not add a refusal.
    invoke_responder answered = raw_call_responder(main.post(), finish);
    std::thread([answered] {
      answered.resolve("v");
      answered.resolve("again");
    }).join();
    EXPECT_TRUE(finished.empty());
  }
  main.run();
  main.run();
  EXPECT_EQ(finished, (std::vector<std::optional<std::string>>{R"({"ok":true,"value":"v"})"}));

  finished.clear();
  // The last copy goes on another thread, unanswered: the refusal still waits for the main thread.
  std::thread([responder = raw_call_responder(main.post(), finish)] {}).join();
  EXPECT_TRUE(finished.empty());
  main.run();
  EXPECT_EQ(finished, (std::vector<std::optional<std::string>>{std::nullopt}));
}

} // namespace
