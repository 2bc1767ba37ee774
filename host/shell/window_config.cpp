/*
 * Reads a window's settings from one JSON object into a `WindowConfig`. A missing key leaves the
 * member's default standing, and an unknown key is passed over. `reader` checks a value's type
 * before taking it and throws `bad_field` at the first mismatch; `window_config_from_json` catches
 * that and returns an `error`, never a half-filled configuration. Members that may be absent go
 * through `reader::optional`, which also accepts null.
 */
#include "shell/window_config.hpp"

#include "shell/text.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

namespace zarim::shell {
namespace {

using nlohmann::json;

// Thrown and caught within this unit, so callers see an `error` value and not this exception.
struct bad_field {
  std::string message;
};

// Reads typed members of one JSON object; a wrong type throws `bad_field` naming the key.
class reader {
public:
  // Only a reference is kept, so the object must outlive the reader.
  explicit reader(const json& object) : object_(object) {}

  const json* find(const char* key) const {
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }

  // A missing key leaves `out` as it was, but null is a wrong type here and throws. `number` and
  // `text` follow the same rule.
  void flag(const char* key, bool& out) const {
    const json* v = find(key);
    if (!v) return;
    expect(key, *v, v->is_boolean(), "a boolean");
    out = v->get<bool>();
  }
  void number(const char* key, double& out) const {
    const json* v = find(key);
    if (!v) return;
    expect(key, *v, v->is_number(), "a number");
    out = v->get<double>();
  }
  void text(const char* key, std::string& out) const {
    const json* v = find(key);
    if (!v) return;
    expect(key, *v, v->is_string(), "a string");
    out = v->get<std::string>();
  }
  template <typename T> void optional(const char* key, std::optional<T>& out) const {
    const json* v = find(key);
    if (!v || v->is_null()) return;
    T value{};
    // The value is wrapped in an object of its own, so the `read` overloads can look the key up
    // again and be sure to find it. The temporary lives until the end of this statement, long
    // enough for the reader's reference. `out` is set only after the read succeeds.
    reader{json{{key, *v}}}.read(key, value);
    out = std::move(value);
  }
  template <typename E, std::size_t N>
  void choice(const char* key, E& out, const std::array<std::pair<const char*, E>, N>& names) const {
    const json* v = find(key);
    if (!v) return;
    expect(key, *v, v->is_string(), "a string");
    for (const auto& [name, value] : names) {
      // The comparison is exact, including case, so "Dark" is not taken for "dark".
      if (*v == name) {
        out = value;
        return;
      }
    }
    throw bad_field{concat("unknown value ", v->dump(), " for key `", key, "`")};
  }

  static void expect(const char* key, const json& v, bool ok, const char* what) {
    if (!ok) throw bad_field{concat("invalid type ", v.type_name(), " for key `", key, "`, expected ", what)};
  }

private:
  void read(const char* key, bool& out) const { flag(key, out); }
  void read(const char* key, double& out) const { number(key, out); }
  void read(const char* key, std::string& out) const { text(key, out); }
  void read(const char* key, Color& out) const;
  void read(const char* key, WindowTheme& out) const {
    choice(key, out,
           std::array{std::pair{"light", WindowTheme::light}, std::pair{"dark", WindowTheme::dark}});
  }
  void read(const char* key, BackgroundThrottling& out) const {
    choice(key, out,
           std::array{std::pair{"disabled", BackgroundThrottling::disabled},
                      std::pair{"suspend", BackgroundThrottling::suspend},
                      std::pair{"throttle", BackgroundThrottling::throttle}});
  }
  void read(const char* key, std::variant<bool, OverflowMargin>& out) const;
  void read(const char* key, WindowEffects& out) const;

  const json& object_;
};

std::uint8_t channel(const char* key, const json& v) {
  // Negative numbers and fractions are refused along with 256, since neither -1 nor 1.0 is held as
  // an unsigned number.
  reader::expect(key, v, v.is_number_unsigned() && v.get<unsigned>() <= 255, "a colour channel 0-255");
  return static_cast<std::uint8_t>(v.get<unsigned>());
}

// A colour is "#rrggbb", "#rrggbbaa", or a list of three or four channels.
void reader::read(const char* key, Color& out) const {
  // The key is known to be there, because `optional` is the only caller of the `read` overloads;
  // the lookup would otherwise give null.
  const json& v = *find(key);
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    out = Color{channel(key, v[0]), channel(key, v[1]), channel(key, v[2]),
                v.size() == 4 ? channel(key, v[3]) : std::uint8_t{255}};
    return;
  }
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    // Every character after the "#" is checked to be a hexadecimal digit, so the conversion below
    // cannot fail.
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      auto byte = [&](std::size_t at) {
        return static_cast<std::uint8_t>(std::stoul(s.substr(at, 2), nullptr, 16));
      };
      // "#ff8000" gives 255, 128 and 0, the same colour as the list [255, 128, 0]. Without a
      // fourth channel, alpha is 255.
      out = Color{byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : std::uint8_t{255}};
      return;
    }
  }
  throw bad_field{concat("invalid colour ", v.dump(), " for key `", key, "`")};
}

void reader::read(const char* key, std::variant<bool, OverflowMargin>& out) const {
  const json& v = *find(key);
  if (v.is_boolean()) {
    out = v.get<bool>();
    return;
  }
  expect(key, v, v.is_object(), "a boolean or a margin");
  OverflowMargin margin;
  // Either side may be left out and then keeps its default. An error names "width" or "height",
  // not the outer key.
  for (auto [name, field] : {std::pair{"width", &margin.width}, std::pair{"height", &margin.height}}) {
    auto it = v.find(name);
    if (it == v.end()) continue;
    expect(name, *it, it->is_number_unsigned(), "a whole number");
    *field = it->get<std::uint32_t>();
  }
  out = margin;
}

void reader::read(const char* key, WindowEffects& out) const {
  const json& v = *find(key);
  expect(key, v, v.is_object(), "an object");
  // The nested object gets a reader of its own, so its errors name the inner keys.
  reader inner{v};
  if (const json* list = inner.find("effects")) {
    expect("effects", *list, list->is_array(), "a list");
    for (const json& e : *list) {
      expect("effects", e, e.is_string(), "a string");
      out.effects.push_back(e.get<std::string>());
    }
  }
  inner.optional("state", out.state);
  inner.optional("radius", out.radius);
  inner.optional("color", out.color);
}

// An address with a scheme ("https:", "data:") is external; anything else is a front-end path.
WindowUrl url_of(const std::string& text) {
  auto colon = text.find(':');
  bool scheme =
      colon != std::string::npos && colon > 0 &&
      text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+.-") == colon;
  return WindowUrl{scheme ? WindowUrl::kind::external : WindowUrl::kind::app, text};
}

} // namespace

std::expected<WindowConfig, error> window_config_from_json(const json& value) {
  if (!value.is_object()) return std::unexpected(error{"invalid window configuration: expected an object"});
  WindowConfig c;
  try {
    reader r{value};
    r.text("label", c.label);
    r.flag("create", c.create);
    // The address is replaced only when the key is there, as `url_of` would turn an empty text
    // into a front-end path.
    if (std::string url; r.find("url")) {
      r.text("url", url);
      c.url = url_of(url);
    }
    r.optional("userAgent", c.userAgent);
    r.flag("dragDropEnabled", c.dragDropEnabled);
    r.flag("center", c.center);
    r.optional("x", c.x);
    r.optional("y", c.y);
    r.number("width", c.width);
    r.number("height", c.height);
    r.optional("minWidth", c.minWidth);
    r.optional("minHeight", c.minHeight);
    r.optional("maxWidth", c.maxWidth);
    r.optional("maxHeight", c.maxHeight);
    r.optional("preventOverflow", c.preventOverflow);
    r.flag("resizable", c.resizable);
    r.flag("maximizable", c.maximizable);
    r.flag("minimizable", c.minimizable);
    r.flag("closable", c.closable);
    r.text("title", c.title);
    r.flag("fullscreen", c.fullscreen);
    r.flag("focus", c.focus);
    r.flag("focusable", c.focusable);
    r.flag("transparent", c.transparent);
    r.flag("maximized", c.maximized);
    r.flag("visible", c.visible);
    r.flag("decorations", c.decorations);
    r.flag("alwaysOnBottom", c.alwaysOnBottom);
    r.flag("alwaysOnTop", c.alwaysOnTop);
    r.flag("visibleOnAllWorkspaces", c.visibleOnAllWorkspaces);
    r.flag("contentProtected", c.contentProtected);
    r.flag("skipTaskbar", c.skipTaskbar);
    r.optional("windowClassname", c.windowClassname);
    r.optional("theme", c.theme);
    // These names begin with a capital, unlike those of `theme`, and must be written so: "visible"
    // is refused.
    r.choice("titleBarStyle", c.titleBarStyle,
             std::array{std::pair{"Visible", TitleBarStyle::visible},
                        std::pair{"Transparent", TitleBarStyle::transparent},
                        std::pair{"Overlay", TitleBarStyle::overlay}});
    r.optional("additionalBrowserArgs", c.additionalBrowserArgs);
    r.flag("shadow", c.shadow);
    r.optional("windowEffects", c.windowEffects);
    r.flag("incognito", c.incognito);
    r.optional("parent", c.parent);
    r.optional("proxyUrl", c.proxyUrl);
    r.flag("zoomHotkeysEnabled", c.zoomHotkeysEnabled);
    r.flag("browserExtensionsEnabled", c.browserExtensionsEnabled);
    r.flag("useHttpsScheme", c.useHttpsScheme);
    r.optional("devtools", c.devtools);
    r.optional("backgroundColor", c.backgroundColor);
    r.optional("backgroundThrottling", c.backgroundThrottling);
    r.flag("javascriptDisabled", c.javascriptDisabled);
    r.optional("dataDirectory", c.dataDirectory);
    // `default` is a C++ keyword, so the enumerator behind that name is `standard`.
    r.choice("scrollBarStyle", c.scrollBarStyle,
             std::array{std::pair{"default", ScrollBarStyle::standard},
                        std::pair{"fluentOverlay", ScrollBarStyle::fluentOverlay}});
    r.flag("generalAutofillEnabled", c.generalAutofillEnabled);
  } catch (const bad_field& e) {
    return std::unexpected(error{"invalid window configuration: " + e.message});
  }
  return c;
}

} // namespace zarim::shell
