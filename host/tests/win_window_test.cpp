// The Win32 window of the main record, without a web view (no runtime is needed): its size,
// its minimum, its resize borders and its events.
#include "config/app_context.hpp"
#include "shell/win/frame.hpp"
#include "shell/win/window.hpp"
#include "tests/fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST_F(WinWindow, TheFramelessWindowAnswersItsResizeBordersAndLeavesTheRestToThePage) {
  window w(host, main);
  ASSERT_TRUE(w.handle());
  RECT r{};
  GetWindowRect(w.handle(), &r);
  int inside = resize_border(GetDpiForWindow(w.handle())) / 2;
  int mid_x = (r.left + r.right) / 2, mid_y = (r.top + r.bottom) / 2;
  struct hit_case {
    POINT p;
    LRESULT hit;
  } cases[] = {
      {{r.left + inside, r.top + inside}, HTTOPLEFT},
      {{mid_x, r.top + inside}, HTTOP},
      {{r.right - 1 - inside, r.top + inside}, HTTOPRIGHT},
      {{r.left + inside, mid_y}, HTLEFT},
      {{mid_x, mid_y}, HTCLIENT},
      {{r.right - 1 - inside, mid_y}, HTRIGHT},
      {{r.left + inside, r.bottom - 1 - inside}, HTBOTTOMLEFT},
      {{mid_x, r.bottom - 1 - inside}, HTBOTTOM},
      {{r.right - 1 - inside, r.bottom - 1 - inside}, HTBOTTOMRIGHT},
      // The page's own title bar, just inside the top border, is the page's.
      {{mid_x, r.top + 3 * inside + 4}, HTCLIENT},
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
