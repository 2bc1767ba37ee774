#pragma once

#include "shell/error.hpp"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zarim::shell {

// Where a window's page comes from.
struct WindowUrl {
  enum class kind {
    /// A path inside the embedded front-end, served under the application origin.
    app,
    /// An absolute address, loaded as given.
    external,
  };
  kind source = kind::app;
  std::string value = "index.html";

  bool operator==(const WindowUrl&) const = default;
};

struct Color {
  std::uint8_t red = 0, green = 0, blue = 0, alpha = 255;
  bool operator==(const Color&) const = default;
};

struct OverflowMargin {
  std::uint32_t width = 0, height = 0;
  bool operator==(const OverflowMargin&) const = default;
};

struct WindowEffects {
  std::vector<std::string> effects;
  std::optional<std::string> state;
  std::optional<double> radius;
  std::optional<Color> color;
  bool operator==(const WindowEffects&) const = default;
};

enum class WindowTheme { light, dark };
enum class TitleBarStyle { visible, transparent, overlay };
enum class BackgroundThrottling { disabled, suspend, throttle };
enum class ScrollBarStyle { standard, fluentOverlay };

// The shell's record of one window. Field names are the record's JSON keys; every default is
// the value an absent key takes.
struct WindowConfig {
  std::string label = "main";
  bool create = true;
  WindowUrl url;
  std::optional<std::string> userAgent;
  bool dragDropEnabled = true;
  bool center = false;
  std::optional<double> x, y;
  double width = 800, height = 600;
  std::optional<double> minWidth, minHeight, maxWidth, maxHeight;
  std::optional<std::variant<bool, OverflowMargin>> preventOverflow;
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  std::string title = "Zarim Shell";
  bool fullscreen = false;
  bool focus = true;
  bool focusable = true;
  bool transparent = false;
  bool maximized = false;
  bool visible = true;
  bool decorations = true;
  bool alwaysOnBottom = false;
  bool alwaysOnTop = false;
  bool visibleOnAllWorkspaces = false;
  bool contentProtected = false;
  bool skipTaskbar = false;
  std::optional<std::string> windowClassname;
  std::optional<WindowTheme> theme;
  TitleBarStyle titleBarStyle = TitleBarStyle::visible;
  std::optional<std::string> additionalBrowserArgs;
  bool shadow = true;
  std::optional<WindowEffects> windowEffects;
  bool incognito = false;
  std::optional<std::string> parent;
  std::optional<std::string> proxyUrl;
  bool zoomHotkeysEnabled = false;
  bool browserExtensionsEnabled = false;
  bool useHttpsScheme = false;
  std::optional<bool> devtools;
  std::optional<Color> backgroundColor;
  std::optional<BackgroundThrottling> backgroundThrottling;
  bool javascriptDisabled = false;
  std::optional<std::string> dataDirectory;
  ScrollBarStyle scrollBarStyle = ScrollBarStyle::standard;
  bool generalAutofillEnabled = true;

  bool operator==(const WindowConfig&) const = default;
};

// Reads a record as pages send it; absent keys take their defaults, unknown keys are ignored.
// Fails with the first key whose value has the wrong form.
std::expected<WindowConfig, error> window_config_from_json(const nlohmann::json& value);

} // namespace zarim::shell
