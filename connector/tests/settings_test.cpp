/*
 * Checks read_settings against maps that stand in for the environment, so the tests neither read
 * nor change the variables of the real process. Each test starts from the valid set made by
 * complete, changes what it is about, and passes the result through from.
 */
#include "settings.hpp"

#include <gtest/gtest.h>

#include <map>

namespace {

using pelu_connector::read_settings;

using environment = std::map<std::string, std::string, std::less<>>;

// The lambda holds its own copy of the map, so the lookup stays valid after the caller's map is
// changed or gone.
pelu_connector::variable_lookup from(const environment& env) {
  return [env](std::string_view name) -> std::optional<std::string> {
    auto it = env.find(name);
    if (it == env.end()) return std::nullopt;
    return it->second;
  };
}

environment complete() {
  return {{"PELU_API_URL", "https://api.example.test/v1"},
          {"PELU_WORKER_KEY", "k-123"},
          {"PELU_LABEL", "Linux desktop"},
          {"PELU_EXIT_WITH_PARENT", "1"}};
}

TEST(ConnectorSettings, ReadsTheFourVariables) {
  auto read = read_settings(from(complete()));
  ASSERT_TRUE(read.has_value()) << read.error();
  EXPECT_EQ(read->api_url, "https://api.example.test/v1");
  EXPECT_EQ(read->worker_key, "k-123");
  EXPECT_EQ(read->label, "Linux desktop");
  EXPECT_TRUE(read->exit_with_parent);
}

TEST(ConnectorSettings, RefusesMissingValuesAndPlainAddresses) {
  struct refusal {
    std::string variable;
    std::optional<std::string> value; // nothing: the variable is removed
    std::string message;
  };
  const refusal cases[] = {
      {"PELU_API_URL", std::nullopt, "PELU_API_URL is not set"},
      {"PELU_WORKER_KEY", std::nullopt, "PELU_WORKER_KEY is not set"},
      {"PELU_LABEL", "", "PELU_LABEL is not set"},
      {"PELU_EXIT_WITH_PARENT", std::nullopt, "PELU_EXIT_WITH_PARENT is not set"},
      {"PELU_API_URL", "http://api.example.test", "PELU_API_URL is not an https address"},
      {"PELU_API_URL", "https://", "PELU_API_URL is not an https address"},
      {"PELU_API_URL", "httpsx://api.example.test", "PELU_API_URL is not an https address"},
  };
  for (const auto& c : cases) {
    // A fresh valid set for each case, so the one changed variable is the only possible cause of
    // the refusal.
    auto env = complete();
    if (c.value) {
      env[c.variable] = *c.value;
    } else {
      env.erase(c.variable);
    }
    auto read = read_settings(from(env));
    // Has to stop the test on failure, because error() may be read only when there is no value.
    ASSERT_FALSE(read.has_value()) << c.variable;
    EXPECT_EQ(read.error(), c.message);
  }
}

TEST(ConnectorSettings, OnlyOneMeansExitWithParent) {
  for (auto [value, expected] : {std::pair{"1", true}, {"0", false}, {"true", false}}) {
    auto env = complete();
    env["PELU_EXIT_WITH_PARENT"] = value;
    // The upper-case address also proves that the scheme is compared without regard to case; a
    // refusal would stop the test at the assertion below.
    env["PELU_API_URL"] = "HTTPS://API.EXAMPLE.TEST";
    auto read = read_settings(from(env));
    ASSERT_TRUE(read.has_value()) << read.error();
    EXPECT_EQ(read->exit_with_parent, expected) << value;
  }
}

} // namespace
