/*
 * Starts the probe program twice under one instance name and checks that the second hands its
 * arguments over and leaves. The first has to come up far enough for a .ready file to appear
 * beside the log before the second may start. Both exit codes are read before the log is opened.
 */
#include "shell/win/wide.hpp"
#include "tests/win_programs.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

HANDLE start_probe(const std::wstring& arguments) {
  return zarim::tests::start_program(L"instance_probe.exe", L" " + arguments);
}

using zarim::tests::exit_code;

TEST(SingleInstance, ASecondStartHandsItsArgumentsToTheFirstAndEndsWithZero) {
  const fs::path log =
      fs::temp_directory_path() / ("zarim-instance-" + std::to_string(GetCurrentProcessId()));
  const std::wstring name = L"Zarim.Test." + std::to_wstring(GetCurrentProcessId());
  const std::wstring common = name + L" \"" + log.wstring() + L"\"";

  HANDLE first = start_probe(common);
  ASSERT_NE(first, nullptr);
  // Waits at most 30 seconds, 600 rounds of 50 ms; without it the second start could come up
  // before the first holds the name.
  for (int i = 0; i < 600 && !fs::exists(log.wstring() + L".ready"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(fs::exists(log.wstring() + L".ready"));

  HANDLE second = start_probe(common + L" --open \"two words\" " + zarim::shell::win::widen("\xC3\xBC"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(exit_code(second), 0u);
  EXPECT_EQ(exit_code(first), 10u);

  std::ifstream in(log, std::ios::binary);
  std::ostringstream received;
  received << in.rdbuf();
  EXPECT_EQ(received.str(), "--open\ntwo words\n\xC3\xBC\n");
  in.close();
  fs::remove(log);
  fs::remove(log.wstring() + L".ready");
}

} // namespace
