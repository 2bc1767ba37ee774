/*
 * Feeds small JSON documents to read_config and checks the settings it returns, the defaults it
 * fills in and the messages it fails with.
 */
#include "shell/updater/config.hpp"

#include <gtest/gtest.h>

namespace {

using namespace zarim::shell::updater;
using nlohmann::json;

TEST(UpdaterConfig, ReadsEndpointsKeyAndWindowsSectionUnderBothSpellings) {
  // The endpoint must come back with its placeholders unfilled, and the unknown key is ignored.
  // The windows section is read with hyphenated names here and with camel case names below,
  // basicUi giving basic_ui.
  auto cfg =
      read_config(json::parse(R"({"endpoints": ["https://h/{{target}}/{{current_version}}"], "pubkey": "k",
      "windows": {"install-mode": "quiet", "installer-args": ["/D=x"]}, "unknown": 1})"));
  ASSERT_TRUE(cfg) << cfg.error().message;
  EXPECT_EQ(cfg->endpoints, std::vector<std::string>{"https://h/{{target}}/{{current_version}}"});
  EXPECT_EQ(cfg->pubkey, "k");
  EXPECT_EQ(cfg->mode, install_mode::quiet);
  EXPECT_EQ(cfg->installer_args, std::vector<std::string>{"/D=x"});

  auto camel = read_config(json::parse(R"({"pubkey": "k", "windows": {"installMode": "basicUi"}})"));
  ASSERT_TRUE(camel);
  EXPECT_TRUE(camel->endpoints.empty());
  EXPECT_EQ(camel->mode, install_mode::basic_ui);
  // Without a windows section the mode falls back to passive.
  EXPECT_EQ(read_config(json::parse(R"({"pubkey": "k"})"))->mode, install_mode::passive);
}

TEST(UpdaterConfig, RefusesWhatStopsStartUp) {
  struct row {
    const char* entry;
    // A part of the message that names the cause; the test looks for it anywhere in the text.
    const char* reason;
  };
  // One bad endpoint is enough: the second row has a valid https address first and is still
  // refused.
  const row rows[] = {
      {R"({"endpoints": ["http://h/u"], "pubkey": "k"})",
       "The configured updater endpoint must use a secure protocol like `https`."},
      {R"({"endpoints": ["https://h/u", "ftp://h/u"], "pubkey": "k"})",
       "The configured updater endpoint must use a secure protocol like `https`."},
      {R"({"endpoints": ["https://h/u"]})", "missing field `pubkey`"},
      {R"({"endpoints": ["not a url"], "pubkey": "k"})", "invalid URL"},
      {R"({"pubkey": "k", "windows": {"installMode": "loud"}})", "unknown `installMode`"},
      {R"({"pubkey": "k", "windows": {"installerArgs": "/S"}})", "`installerArgs` must be a list"},
      {R"(["https://h/u"])", "expected an object"},
  };
  for (const auto& r : rows) {
    auto cfg = read_config(json::parse(r.entry));
    ASSERT_FALSE(cfg) << r.entry;
    EXPECT_TRUE(cfg.error().message.starts_with("invalid configuration of plug-in `updater`: "));
    EXPECT_NE(cfg.error().message.find(r.reason), std::string::npos) << cfg.error().message;
  }
}

} // namespace
