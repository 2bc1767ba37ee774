/*
 * Checks how `window_config_from_json` turns a parsed JSON record into a `WindowConfig`. Each test
 * passes one or more JSON values and looks either at the fields of the result or at its error
 * message. Together they cover defaults for absent keys, the accepted forms of structured values,
 * and refusal of values of the wrong form.
 */
#include "shell/window_config.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace zarim::shell;
using nlohmann::json;

TEST(WindowConfigFromJson, ARecordOfPageKeysKeepsTheSystemFrame) {
  auto c = window_config_from_json(
      json::parse(R"({"label": "msg-42", "url": "index.html#msg=42", "title": "Re: hi",
      "width": 900, "height": 700, "minWidth": 480, "minHeight": 360})"));
  // Stops the test on failure, since the lines below read through `c` and need it to hold a
  // config.
  ASSERT_TRUE(c) << c.error().message;
  EXPECT_EQ(c->label, "msg-42");
  EXPECT_EQ(c->url, (WindowUrl{WindowUrl::kind::app, "index.html#msg=42"}));
  EXPECT_EQ(c->width, 900);
  EXPECT_EQ(c->minHeight, 360);
  EXPECT_TRUE(c->decorations);
  EXPECT_TRUE(c->resizable);
  EXPECT_TRUE(c->visible);
  EXPECT_TRUE(c->focus);
  EXPECT_TRUE(c->shadow);
  EXPECT_FALSE(c->center);
}

TEST(WindowConfigFromJson, AnEmptyRecordTakesEveryDefault) {
  auto c = window_config_from_json(json::object());
  ASSERT_TRUE(c);
  // Ties the parser's defaults to those of the struct; the literals below also pin the values, so
  // changing a default in the struct alone still fails here.
  EXPECT_EQ(*c, WindowConfig{});
  EXPECT_EQ(c->label, "main");
  EXPECT_EQ(c->width, 800);
  EXPECT_EQ(c->height, 600);
  EXPECT_FALSE(c->minWidth);
}

TEST(WindowConfigFromJson, ReadsStructuredFields) {
  // Here `x` is null and `someFutureKey` is unknown, and the record must still parse.
  auto c = window_config_from_json(json::parse(R"({"url": "https://example.com/help", "theme": "dark",
      "backgroundColor": "#10203080", "preventOverflow": {"width": 8}, "titleBarStyle": "Overlay",
      "scrollBarStyle": "fluentOverlay", "windowEffects": {"effects": ["mica"], "radius": 4, "color": [1, 2, 3]},
      "x": null, "someFutureKey": 1})"));
  ASSERT_TRUE(c) << c.error().message;
  EXPECT_EQ(c->url.source, WindowUrl::kind::external);
  EXPECT_EQ(c->theme, WindowTheme::dark);
  // Eight hex digits carry alpha last, so `80` becomes 0x80.
  EXPECT_EQ(c->backgroundColor, (Color{0x10, 0x20, 0x30, 0x80}));
  // Only `width` is given, so the other margin becomes 0.
  EXPECT_EQ(c->preventOverflow, (std::variant<bool, OverflowMargin>{OverflowMargin{8, 0}}));
  EXPECT_EQ(c->titleBarStyle, TitleBarStyle::overlay);
  EXPECT_EQ(c->scrollBarStyle, ScrollBarStyle::fluentOverlay);
  // A colour of three numbers is opaque: alpha is filled in as 255.
  EXPECT_EQ(c->windowEffects->color, (Color{1, 2, 3, 255}));
  EXPECT_FALSE(c->x);
}

TEST(WindowConfigFromJson, RejectsAValueOfTheWrongFormNamingItsKey) {
  struct bad_case {
    const char* record;
    const char* key;
  } cases[] = {
      {R"({"width": "wide"})", "`width`"},
      {R"({"decorations": 1})", "`decorations`"},
      {R"({"theme": "blue"})", "`theme`"},
      {R"({"backgroundColor": [300, 0, 0]})", "`backgroundColor`"},
      {R"({"minWidth": true})", "`minWidth`"},
      {R"({"label": null})", "`label`"},
      {R"({"backgroundColor": "#12"})", "`backgroundColor`"},
  };
  // The message must contain the key in backticks. Among the cases, 300 exceeds a colour byte, and
  // a null `label` is refused although a null `x` is accepted above.
  for (const auto& c : cases) {
    auto r = window_config_from_json(json::parse(c.record));
    ASSERT_FALSE(r) << c.record;
    EXPECT_NE(r.error().message.find(c.key), std::string::npos) << r.error().message;
  }
  // The top-level value must be an object; even an empty array is refused.
  EXPECT_FALSE(window_config_from_json(json::array()));
}

} // namespace
