// The Win32 window of the main record, without a web view (no runtime is needed): its size,
// its minimum, its resize borders and its events.
#include "config/app_context.hpp"
#include "shell/win/frame.hpp"
#include "shell/win/window.hpp"
#include "tests/fixture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using namespace zarim::shell;
using namespace zarim::shell::win;

struct recorded_event {
  std::string label;
  window_event_kind kind;
  bool operator==(const recorded_event&) const = default;
};

class WinWindow : public testing::Test {
protected:
  static void SetUpTestSuite() { ASSERT_TRUE(register_window_class(GetModuleHandleW(nullptr), nullptr)); }

  WinWindow() {
    host.instance = GetModuleHandleW(nullptr);
    host.context = &context;
    host.bridge_script = [](const std::string&) { return std::string(); };
    host.with_environment = [](auto) {};
    host.post = [](auto job) { job(); };
    host.on_call = [](const std::string&, page_call) {};
    host.on_event = [this](const std::string& label, window_event_kind kind) {
      events.push_back({label, kind});
    };
    host.on_resize = [](const std::string&, int, int) {};
    host.on_navigation = [](const std::string&) { return true; };
  }

  static void pump() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
  }

  static SIZE size_of(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return {r.right - r.left, r.bottom - r.top};
  }

  AppContext context = zarim::config::build_context(zarim::tests::fixture_assets);
  const WindowConfig& main = context.config.app.windows.at(0);
  window_host host;
  std::vector<recorded_event> events;
};

// Where the page draws the maximise button of the main window: the second of three 46 x 32
// buttons at the top right of a 1280 px wide view.
constexpr page_area page_maximize{1188, 0, 46, 32};

// The screen point `x`, `y` page pixels from the corner of the window's view.
POINT on_screen(HWND hwnd, double x, double y) {
  const UINT dpi = GetDpiForWindow(hwnd);
  RECT view{};
  GetClientRect(hwnd, &view);
  view = view_area(view, dpi, true, IsZoomed(hwnd));
  POINT p{view.left + device_pixels(x, dpi), view.top + device_pixels(y, dpi)};
  ClientToScreen(hwnd, &p);
  return p;
}

LRESULT hit_at(POINT p) {
  HWND under = WindowFromPoint(p);
  return SendMessageW(under, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
}

TEST(WinMaximizeButton, TheReportedAreaIsTakenOnlyWhenItIsOne) {
  using nlohmann::json;
  struct area_case {
    const char* reported;
    bool taken;
  } cases[] = {
      {R"({"x": 1188, "y": 0, "width": 46, "height": 32})", true},
      {R"({"x": 10.5, "y": -2, "width": 0.5, "height": 1})", true},
      {"null", false},
      {R"({"x": 1188, "y": 0, "width": 46})", false},
      {R"({"x": "1188", "y": 0, "width": 46, "height": 32})", false},
      {R"({"x": 1188, "y": 0, "width": 0, "height": 32})", false},
      {R"({"x": 1188, "y": 0, "width": 46, "height": -32})", false},
      {"[1188, 0, 46, 32]", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(page_area_from_json(json::parse(c.reported)).has_value(), c.taken) << c.reported;
  const auto area = page_area_from_json(json::parse(R"({"x": 10.5, "y": -2, "width": 0.5, "height": 1})"));
  ASSERT_TRUE(area);
  EXPECT_EQ((std::array{area->x, area->y, area->width, area->height}), (std::array{10.5, -2.0, 0.5, 1.0}));
}

TEST_F(WinWindow, TheMainWindowOpensAtItsSizeAndCannotShrinkBelowItsMinimum) {
  window w(host, main);
  ASSERT_TRUE(w.handle());
  UINT dpi = GetDpiForWindow(w.handle());
  // A screen smaller than the window holds it at the system's largest size (Wine without a
  // display has one of 1024 x 768).
  SIZE opened = size_of(w.handle());
  EXPECT_EQ(opened.cx, std::min(device_pixels(1280, dpi), GetSystemMetrics(SM_CXMAXTRACK)));
  EXPECT_EQ(opened.cy, std::min(device_pixels(800, dpi), GetSystemMetrics(SM_CYMAXTRACK)));
  EXPECT_TRUE(IsWindowVisible(w.handle()));

  MINMAXINFO limits{};
  SendMessageW(w.handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMinTrackSize.x, device_pixels(960, dpi));
  EXPECT_EQ(limits.ptMinTrackSize.y, device_pixels(600, dpi));

  SetWindowPos(w.handle(), nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
  SIZE shrunk = size_of(w.handle());
  EXPECT_EQ(shrunk.cx, device_pixels(960, dpi));
  EXPECT_EQ(shrunk.cy, device_pixels(600, dpi));
}

// The borders are the shell's edge rule in logical pixels: a 5 px band along each side, and
// 12 px from a corner either side's band resizes diagonally, whatever the screen's scale.
TEST(WinFrame, TheResizeBordersFollowTheEdgeRuleAtEveryScale) {
  struct hit_case {
    double x, y; // logical pixels from the window's top-left corner
    LRESULT hit;
  } cases[] = {
      {0, 0, HTTOPLEFT},
      {11, 1, HTTOPLEFT},
      {1, 11, HTTOPLEFT},
      {13, 1, HTTOP},
      {640, 0, HTTOP},
      {640, 4, HTTOP},
      {640, 6, HTCLIENT},
      {1279, 0, HTTOPRIGHT},
      {1268, 2, HTTOPRIGHT},
      {0, 400, HTLEFT},
      {4, 400, HTLEFT},
      {6, 400, HTCLIENT},
      {1279, 400, HTRIGHT},
      {1273, 400, HTCLIENT},
      {0, 799, HTBOTTOMLEFT},
      {640, 799, HTBOTTOM},
      {1279, 799, HTBOTTOMRIGHT},
      {1276, 790, HTBOTTOMRIGHT},
      {640, 400, HTCLIENT},
      {11, 11, HTCLIENT},
  };
  for (UINT dpi : {96U, 120U, 144U, 192U}) {
    // Anywhere on the screen: the window's own corner counts.
    const RECT bounds{-300, 50, -300 + device_pixels(1280, dpi), 50 + device_pixels(800, dpi)};
    for (const auto& c : cases) {
      const POINT p{bounds.left + static_cast<LONG>(c.x * dpi / 96),
                    bounds.top + static_cast<LONG>(c.y * dpi / 96)};
      EXPECT_EQ(frame_hit(bounds, p, dpi, true, false), c.hit) << dpi << ": " << c.x << ", " << c.y;
    }
    // Maximized or fixed in size, the window has no borders.
    EXPECT_EQ(frame_hit(bounds, {bounds.left, bounds.top}, dpi, true, true), HTCLIENT);
    EXPECT_EQ(frame_hit(bounds, {bounds.left, bounds.top}, dpi, false, false), HTCLIENT);
  }
}

// The web view's child window takes the pointer from whatever it covers: it leaves just the
// border band uncovered, all of it and no more, at every scale.
TEST(WinFrame, TheViewLeavesTheBorderBandToTheWindow) {
  for (UINT dpi : {96U, 120U, 144U, 168U, 192U}) {
    const RECT client{0, 0, device_pixels(1280, dpi) + 1, device_pixels(800, dpi)};
    const RECT area = view_area(client, dpi, true, false);
    const LONG mid_x = (client.left + client.right) / 2, mid_y = (client.top + client.bottom) / 2;
    auto hit = [&](LONG x, LONG y) { return frame_hit(client, {x, y}, dpi, true, false); };
    EXPECT_EQ(area.left, static_cast<LONG>(std::ceil(5.0 * dpi / 96))) << dpi;
    EXPECT_EQ(hit(area.left - 1, mid_y), HTLEFT) << dpi;
    EXPECT_EQ(hit(area.right, mid_y), HTRIGHT) << dpi;
    EXPECT_EQ(hit(mid_x, area.top - 1), HTTOP) << dpi;
    EXPECT_EQ(hit(mid_x, area.bottom), HTBOTTOM) << dpi;
    // The corners' longer reach lies within the band.
    for (POINT inside : {POINT{area.left, area.top}, POINT{area.right - 1, area.top},
                         POINT{area.left, area.bottom - 1}, POINT{area.right - 1, area.bottom - 1}})
      EXPECT_EQ(hit(inside.x, inside.y), HTCLIENT) << dpi << ": " << inside.x << ", " << inside.y;
    // Maximized, the view covers the whole client area.
    const RECT maximized = view_area(client, dpi, true, true);
    EXPECT_TRUE(EqualRect(&maximized, &client)) << dpi;
  }
}

TEST_F(WinWindow, TheFramelessWindowAnswersItsResizeBordersAndLeavesTheRestToThePage) {
  window w(host, main);
  ASSERT_TRUE(w.handle());
  RECT r{};
  GetWindowRect(w.handle(), &r);
  const UINT dpi = GetDpiForWindow(w.handle());
  const int inside = device_pixels(2, dpi), along = device_pixels(10, dpi);
  int mid_x = (r.left + r.right) / 2, mid_y = (r.top + r.bottom) / 2;
  struct hit_case {
    POINT p;
    LRESULT hit;
  } cases[] = {
      {{r.left + inside, r.top + inside}, HTTOPLEFT},
      {{r.left + along, r.top + inside}, HTTOPLEFT},
      {{mid_x, r.top + inside}, HTTOP},
      {{r.right - 1 - inside, r.top + inside}, HTTOPRIGHT},
      {{r.left + inside, mid_y}, HTLEFT},
      {{mid_x, mid_y}, HTCLIENT},
      {{r.right - 1 - inside, mid_y}, HTRIGHT},
      {{r.left + inside, r.bottom - 1 - inside}, HTBOTTOMLEFT},
      {{mid_x, r.bottom - 1 - inside}, HTBOTTOM},
      {{r.right - 1 - inside, r.bottom - 1 - along}, HTBOTTOMRIGHT},
      // The page's own title bar, just below the top border, is the page's.
      {{mid_x, r.top + device_pixels(6, dpi)}, HTCLIENT},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SendMessageW(w.handle(), WM_NCHITTEST, 0, MAKELPARAM(c.p.x, c.p.y)), c.hit)
        << c.p.x << "," << c.p.y;

  // Maximized, the window has no borders to resize by.
  ShowWindow(w.handle(), SW_MAXIMIZE);
  ASSERT_TRUE(w.maximized());
  GetWindowRect(w.handle(), &r);
  EXPECT_EQ(SendMessageW(w.handle(), WM_NCHITTEST, 0, MAKELPARAM(r.left + 1, r.top + 1)), HTCLIENT);
}

TEST_F(WinWindow, AWindowWithTheSystemFrameKeepsTheSystemsHitTesting) {
  WindowConfig framed;
  framed.label = "panel-1";
  window w(host, framed);
  ASSERT_TRUE(w.handle());
  RECT client{};
  GetClientRect(w.handle(), &client);
  RECT outer{};
  GetWindowRect(w.handle(), &outer);
  EXPECT_LT(client.right - client.left, outer.right - outer.left);
  POINT centre{(outer.left + outer.right) / 2, outer.top + (outer.bottom - outer.top) / 2};
  EXPECT_EQ(SendMessageW(w.handle(), WM_NCHITTEST, 0, MAKELPARAM(centre.x, centre.y)), HTCLIENT);
}

// Windows shows its snap layouts where the hit test answers HTMAXBUTTON: over the page's button,
// and there only, whatever covers the view and however the window is sized.
TEST_F(WinWindow, ThePagesMaximizeButtonAnswersAsTheSystemsOne) {
  std::vector<bool> hovers;
  host.on_maximize_hover = [&](const std::string& label, bool hovered) {
    EXPECT_EQ(label, "main");
    hovers.push_back(hovered);
  };
  window w(host, main);
  ASSERT_TRUE(w.handle());
  const page_area& b = page_maximize;
  const POINT inside = on_screen(w.handle(), b.x + 1, b.y + 1),
              far_inside = on_screen(w.handle(), b.x + 45, b.y + 31);
  const POINT left_of = on_screen(w.handle(), b.x - 1, b.y + 16),
              below = on_screen(w.handle(), b.x + 23, b.y + 33);
  EXPECT_EQ(hit_at(inside), HTCLIENT);

  w.place_maximize_button(b);
  // The web view's window comes later and covers the whole view, as a child of its own.
  RECT client{};
  GetClientRect(w.handle(), &client);
  HWND view = CreateWindowExW(0, L"Zarim.Window", L"", WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                              client.bottom, w.handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(view);
  SetWindowPos(view, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(hit_at(inside), HTCLIENT);
  w.place_maximize_button(b);
  for (POINT p : {inside, far_inside})
    EXPECT_EQ(hit_at(p), HTMAXBUTTON) << p.x << "," << p.y;
  for (POINT p : {left_of, below})
    EXPECT_EQ(hit_at(p), HTCLIENT) << p.x << "," << p.y;

  // The pointer over it, a press and a release maximise; the button follows the view, which
  // maximised starts at the client area's corner.
  HWND button = WindowFromPoint(inside);
  auto click = [button, inside] {
    SendMessageW(button, WM_NCLBUTTONDOWN, HTMAXBUTTON, MAKELPARAM(inside.x, inside.y));
    SendMessageW(button, WM_NCLBUTTONUP, HTMAXBUTTON, MAKELPARAM(inside.x, inside.y));
  };
  SendMessageW(button, WM_NCMOUSEMOVE, HTMAXBUTTON, MAKELPARAM(inside.x, inside.y));
  SendMessageW(button, WM_NCMOUSEMOVE, HTMAXBUTTON, MAKELPARAM(inside.x + 1, inside.y));
  click();
  EXPECT_TRUE(w.maximized());
  RECT laid{};
  GetWindowRect(button, &laid);
  const POINT corner = on_screen(w.handle(), b.x, b.y),
              end = on_screen(w.handle(), b.x + b.width, b.y + b.height);
  EXPECT_EQ((std::array{laid.left, laid.top, laid.right, laid.bottom}),
            (std::array{corner.x, corner.y, end.x, end.y}));
  SendMessageW(button, WM_NCMOUSELEAVE, 0, 0);
  EXPECT_EQ(hovers, (std::vector<bool>{true, false}));

  // A press that leaves the button before its release is no click.
  SendMessageW(button, WM_NCLBUTTONDOWN, HTMAXBUTTON, 0);
  SendMessageW(button, WM_NCMOUSELEAVE, 0, 0);
  SendMessageW(button, WM_NCLBUTTONUP, HTMAXBUTTON, 0);
  EXPECT_TRUE(w.maximized());
  click();
  EXPECT_FALSE(w.maximized());
  EXPECT_EQ(hit_at(inside), HTMAXBUTTON);

  // A page that draws no button any more leaves the place to the view.
  w.place_maximize_button(std::nullopt);
  EXPECT_FALSE(IsWindow(button));
  EXPECT_EQ(WindowFromPoint(inside), view);
}

TEST_F(WinWindow, AWindowWithTheSystemFrameKeepsItsOwnMaximizeButton) {
  WindowConfig framed;
  framed.label = "panel-1";
  window w(host, framed);
  ASSERT_TRUE(w.handle());
  w.place_maximize_button(page_area{0, 0, 200, 200});
  POINT corner{0, 0};
  ClientToScreen(w.handle(), &corner);
  EXPECT_EQ(WindowFromPoint({corner.x + 10, corner.y + 10}), w.handle());
}

TEST_F(WinWindow, ClosingReportsTheRequestThenTheDestruction) {
  window w(host, main);
  ASSERT_TRUE(w.handle());
  events.clear();
  w.close();
  pump();
  EXPECT_FALSE(IsWindow(w.handle()));
  std::vector<recorded_event> closing;
  for (const auto& e : events)
    if (e.kind != window_event_kind::focus_changed) closing.push_back(e);
  EXPECT_EQ(closing, (std::vector<recorded_event>{{"main", window_event_kind::close_requested},
                                                  {"main", window_event_kind::destroyed}}));
}

TEST_F(WinWindow, MinimizeAndMaximizeFollowTheCommands) {
  window w(host, main);
  ASSERT_TRUE(w.handle());
  w.toggle_maximize();
  EXPECT_TRUE(w.maximized());
  w.toggle_maximize();
  EXPECT_FALSE(w.maximized());
  w.minimize();
  EXPECT_TRUE(IsIconic(w.handle()));
}

} // namespace
