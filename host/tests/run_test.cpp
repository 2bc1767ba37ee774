/*
 * Runs launch inside GoogleTest death tests and checks that a start which fails ends the process
 * with exit code 101 and its reason in the error output. The failures come from a context factory
 * that throws or from a plugin whose configure step returns an error. launch_closing_the_box wraps
 * each call so that a Windows message box doesn't leave the child process waiting.
 */
#include "config/app_context.hpp"
#include "shell/app.hpp"
#include "src/lib/run.hpp"
#include "tests/fixture.hpp"

#include <gtest/gtest.h>

#ifdef _WIN32
#include "tests/win_programs.hpp"

#include <windows.h>

#include <thread>
#else
#include <pthread.h>
#endif

namespace {

using namespace zarim;

// The size of the calling thread's stack.
std::size_t own_stack_size() {
#ifdef _WIN32
  ULONG_PTR low = 0;
  ULONG_PTR high = 0;
  GetCurrentThreadStackLimits(&low, &high);
  return high - low;
#else
  pthread_attr_t attr;
  std::size_t size = 0;
  pthread_getattr_np(pthread_self(), &attr);
  pthread_attr_getstacksize(&attr, &size);
  pthread_attr_destroy(&attr);
  return size;
#endif
}

// Launches as the product does. On Windows a failed start says why in a message box, which the
// user closes.
void launch_closing_the_box(shell::builder builder, const zarim::context_factory& build) {
#ifdef _WIN32
  // Has to start before launch, because an open box would hold up any code placed after it.
  std::thread([] {
    const DWORD self = GetCurrentProcessId();
    if (HWND box = tests::wait_for_message_box([self](DWORD owner) { return owner == self; }))
      PostMessageW(box, WM_COMMAND, IDOK, 0);
  }).detach();
#endif
  launch(std::move(builder), build, tests::fixture_assets);
}

class Launch : public testing::Test {
protected:
  // This style runs the test binary again for each death test instead of only forking, which suits
  // code that starts threads.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(Launch, AFailingContextBuildExits101BeforeAnyWindow) {
  auto failing = [](const shell::AssetTable&) -> shell::AppContext {
    throw std::runtime_error("invalid window pattern");
  };
  EXPECT_EXIT(launch_closing_the_box(shell::builder{}, failing), testing::ExitedWithCode(101),
              "invalid window pattern\nthe generated application context failed during creation");
}

TEST_F(Launch, APluginRejectingItsSettingsExits101) {
  shell::builder b;
  // The error echoes the settings, so matching "endpoints" below shows that those of the built
  // context reached the plugin.
  b.add_plugin({.name = "updater", .commands = {}, .configure = [](const shell::plugin_setup& s) {
                  return std::expected<void, shell::error>(
                      std::unexpected(shell::error{"settings " + s.settings.dump(-1) + " rejected"}));
                }});
  EXPECT_EXIT(launch_closing_the_box(std::move(b),
                                     [](const shell::AssetTable& a) { return config::build_context(a); }),
              testing::ExitedWithCode(101),
              "failed to start application: plugin updater: settings .*\"endpoints\".* rejected");
}

TEST_F(Launch, TheContextIsBuiltOnAThreadWithAnEightMebibyteStack) {
  EXPECT_EXIT(launch_closing_the_box(shell::builder{},
                                     [](const shell::AssetTable&) -> shell::AppContext {
                                       // The size is measured in the child process and travels
                                       // back in the exception text: 8 * 1024 * 1024 = 8388608.
                                       throw std::runtime_error("stack " + std::to_string(own_stack_size()));
                                     }),
              testing::ExitedWithCode(101), "stack 8388608\n");
}

} // namespace
