/*
 * Sends secure_set, secure_get and secure_delete through app_invoke_handler to the platform
 * credential store and compares what a page would receive. The fixture's call blocks on a future
 * until the answer is there, so the steps of a test run strictly in order. The cases cover the
 * size limits, the difference between no entry and empty text, an entry that can't be decoded, and
 * repeated deletes. Keys made by key() are recorded in used, and the fixture's destructor deletes
 * them.
 */
#include "fake_app.hpp"
#include "platform_support.hpp"
#include "shell/credential_store.hpp"
#include "src/lib/app_invoke_handler.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <set>

namespace {

using nlohmann::json;

// A page's view of the store: the answer or the rejection text of one command.
struct outcome {
  bool ok;
  // For a rejection this is the error text as a JSON string, so ok is what separates it from an
  // answer with the same text.
  json value;
  bool operator==(const outcome&) const = default;
};
outcome answered(json value) { return {true, std::move(value)}; }
outcome rejected(std::string text) { return {false, std::move(text)}; }
void PrintTo(const outcome& o, std::ostream* os) {
  *os << (o.ok ? "answer " : "rejection ") << o.value.dump();
}

std::string repeat(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i)
    text += piece;
  return text;
}

constexpr std::string_view two_byte = "\xC3\xA9";       // é
constexpr std::string_view astral = "\xF0\x9F\x98\x80"; // outside the BMP: two UTF-16 units

// The count is in UTF-8 bytes: 257 two-byte characters make 514 and are refused.
const std::string user_too_long = "Attribute 'user' is longer than platform limit of 513 chars";
// 2560 counts bytes of UTF-16, two per unit, which allows 1280 units.
const std::string value_too_long =
    "Attribute 'password encoded as UTF-16' is longer than platform limit of 2560 chars";

// Runs the store's commands through the command table against the platform's real store.
// Keys carry a per-run prefix and are deleted afterwards.
struct SecureTextStore : ::testing::Test {
  SecureTextStore() { app.registry.manage(zarim::shell::make_platform_credential_store()); }
  // The outcomes are ignored, since used also holds keys that were never stored or are too long.
  ~SecureTextStore() override {
    for (const auto& key : used)
      call("secure_delete", {{"key", key}});
  }

  // A key unique to this run, padded to `bytes` bytes.
  std::string key(std::size_t bytes = 0) {
    // Each call grows used by one, so the number differs every time; the dot ends it before any
    // padding.
    std::string k = prefix + std::to_string(used.size()) + ".";
    if (k.size() < bytes) k.append(bytes - k.size(), 'k');
    used.insert(k);
    return k;
  }

  // The answer, once the task pool has given it.
  outcome call(const std::string& command, json args) {
    // Shared between this frame and the responder's callback, since a promise can't be copied.
    auto answer = std::make_shared<std::promise<outcome>>();
    zarim::shell::invoke_call invoke{command, std::move(args), "main",
                                     zarim::shell::invoke_responder([answer](bool ok, json value) {
                                       answer->set_value({ok, std::move(value)});
                                     })};
    EXPECT_TRUE(zarim::app_invoke_handler(app, invoke));
    return answer->get_future().get();
  }
  outcome get(const std::string& k) { return call("secure_get", {{"key", k}}); }
  outcome set(const std::string& k, const std::string& v) {
    return call("secure_set", {{"key", k}, {"value", v}});
  }
  outcome remove(const std::string& k) { return call("secure_delete", {{"key", k}}); }

  const std::string prefix =
      "zarim-test-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".";
  std::set<std::string> used;
  zarim::testing::fake_app app;
};

TEST_F(SecureTextStore, SetStoresWithinTheLimitsAndRefusesBeyond) {
  struct write {
    const char* what;
    std::string key;
    std::string value;
    outcome expected;
  };
  // key() runs as the table is built, so the rows that use it each get an entry of their own. The
  // value limit counts UTF-16 units: 640 astral characters are 1280 units and fit, 641 are 1282
  // and don't.
  const write cases[] = {
      {"longest key", key(zarim::testing::longest_storable_key()), "v", answered(nullptr)},
      {"key of 514 bytes", key(514), "v", rejected(user_too_long)},
      {"key of 257 two-byte characters", repeat(two_byte, 257), "v", rejected(user_too_long)},
      {"key limit checked before value limit", key(514), std::string(1281, 'v'), rejected(user_too_long)},
      {"value of 1280 units", key(), std::string(1280, 'v'), answered(nullptr)},
      {"value of 1281 units", key(), std::string(1281, 'v'), rejected(value_too_long)},
      {"640 characters outside the BMP", key(), repeat(astral, 640), answered(nullptr)},
      {"641 characters outside the BMP", key(), repeat(astral, 641), rejected(value_too_long)},
      {"1280 two-byte characters", key(), repeat(two_byte, 1280), answered(nullptr)},
      {"empty text", key(), "", answered(nullptr)},
      {"text with a nul and mixed scripts", key(), std::string("a\0b ", 4) + "\xD0\x96" + std::string(astral),
       answered(nullptr)},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(set(c.key, c.value), c.expected) << c.what;
    const outcome stored = get(c.key);
    if (c.expected.ok) {
      EXPECT_EQ(stored, answered(c.value)) << c.what << ": reads back as written";
    } else if (c.key.size() <= 513) {
      // Longer keys are left out because get refuses them too, which would say nothing about what
      // was stored.
      EXPECT_EQ(stored, answered(nullptr)) << c.what << ": nothing written";
    }
  }
}

TEST_F(SecureTextStore, GetAnswersNullOnlyWhenThereIsNoEntry) {
  const std::string empty = key();
  const std::string overwritten = key();
  const std::string deleted = key();
  // Empty text is a stored value and must come back as "", while null is kept for a missing entry.
  ASSERT_EQ(set(empty, ""), answered(nullptr));
  ASSERT_EQ(set(overwritten, "first"), answered(nullptr));
  ASSERT_EQ(set(overwritten, "second"), answered(nullptr));
  ASSERT_EQ(set(deleted, "gone soon"), answered(nullptr));
  ASSERT_EQ(remove(deleted), answered(nullptr));

  struct read {
    const char* what;
    std::string key;
    outcome expected;
  };
  const read cases[] = {
      {"never written", key(), answered(nullptr)},
      {"empty text", empty, answered("")},
      {"overwritten", overwritten, answered("second")},
      {"deleted", deleted, answered(nullptr)},
      {"key of 514 bytes", key(514), rejected(user_too_long)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(get(c.key), c.expected) << c.what;
}

TEST_F(SecureTextStore, UndecodableEntryIsRefusedAndLeftInPlace) {
  const std::string k = key();
  // Goes around secure_set to plant a secret that doesn't decode as text; k comes from key(), so
  // the cleanup covers it even if a check fails.
  zarim::testing::write_raw_entry(k, zarim::testing::undecodable_secret());
  EXPECT_EQ(get(k), rejected("Data is not UTF-8 encoded"));
  EXPECT_EQ(get(k), rejected("Data is not UTF-8 encoded")) << "the entry stays";
  // Delete has to succeed on an entry that get can't decode, and the null answer afterwards shows
  // that it is gone.
  EXPECT_EQ(remove(k), answered(nullptr));
  EXPECT_EQ(get(k), answered(nullptr));
}

TEST_F(SecureTextStore, DeleteAnswersNullWhetherOrNotThereWasAnEntry) {
  const std::string k = key();
  ASSERT_EQ(set(k, "v"), answered(nullptr));
  struct removal {
    const char* what;
    std::string key;
    outcome expected;
  };
  // Row order matters: the first removal takes the entry written above, so the second finds none
  // and must still answer null.
  const removal cases[] = {
      {"existing entry", k, answered(nullptr)},
      {"second delete", k, answered(nullptr)},
      {"never written", key(), answered(nullptr)},
      {"key of 513 bytes, no entry", key(513), answered(nullptr)},
      {"key of 514 bytes", key(514), rejected(user_too_long)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(remove(c.key), c.expected) << c.what;
  EXPECT_EQ(get(k), answered(nullptr));
}

} // namespace
