/*
 * Runs the hand-over probe as a process of its own, because a successful hand-over ends the
 * process that makes it. Environment variables tell the probe which program to treat as the
 * installer and the fake installer where to write its command line; the tests then judge the
 * probe's exit code and that log.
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

// Starts the probe with `arguments` and answers its exit code.
DWORD run_probe(const std::wstring& arguments) {
  // The empty wide literal makes the macro's text wide as well.
  return zarim::tests::exit_code(zarim::tests::start_program(L"" HAND_OVER_PROBE, arguments));
}

// The command line the fake installer recorded, once it has run.
std::wstring recorded_command_line(const fs::path& log) {
  // The installer can outlive the probe, so this polls for up to 30 seconds; the extra 200 ms lets
  // it finish writing, since the file exists before its content does.
  for (int i = 0; i < 300 && !fs::exists(log); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  std::ifstream in(log, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string raw = bytes.str();
  return std::wstring(reinterpret_cast<const wchar_t*>(raw.data()), raw.size() / sizeof(wchar_t));
}

TEST(HandOver, StartsTheNsisInstallerWithItsUpdateParametersAndExitsZero) {
  struct row {
    std::wstring host_arguments;
    std::wstring parameters;
  };
  const row rows[] = {
      {L"", L" /P /R /UPDATE /ARGS"},
      {L" --open \"two words\"", L" /P /R /UPDATE /ARGS --open \"two words\""},
  };
  fs::path log =
      fs::temp_directory_path() / ("zarim-hand-over-" + std::to_string(GetCurrentProcessId()) + ".log");
  SetEnvironmentVariableW(L"ZARIM_PROBE_INSTALLER",
                          (zarim::tests::own_folder() / FAKE_INSTALLER).wstring().c_str());
  SetEnvironmentVariableW(L"ZARIM_FAKE_INSTALLER_LOG", log.wstring().c_str());
  for (const auto& r : rows) {
    // A log left from the previous row would end the wait at once with the wrong line.
    fs::remove(log);
    EXPECT_EQ(run_probe(r.host_arguments), 0u);
    std::wstring line = recorded_command_line(log);
    EXPECT_TRUE(line.ends_with(r.parameters)) << zarim::shell::win::narrow(line);
    EXPECT_NE(line.find(L"installer.exe"), std::wstring::npos) << zarim::shell::win::narrow(line);
  }
  fs::remove(log);
}

TEST(HandOver, AFolderThatCannotBeMadeFailsAndTheHostKeepsRunning) {
  fs::path log =
      fs::temp_directory_path() / ("zarim-hand-over-" + std::to_string(GetCurrentProcessId()) + ".log");
  SetEnvironmentVariableW(L"ZARIM_PROBE_INSTALLER",
                          (zarim::tests::own_folder() / FAKE_INSTALLER).wstring().c_str());
  SetEnvironmentVariableW(L"ZARIM_FAKE_INSTALLER_LOG", log.wstring().c_str());
  wchar_t tmp[MAX_PATH], temp[MAX_PATH];
  GetEnvironmentVariableW(L"TMP", tmp, MAX_PATH);
  GetEnvironmentVariableW(L"TEMP", temp, MAX_PATH);
  // Worked out before TMP and TEMP change, since temp_directory_path reads them.
  const std::wstring missing = (fs::temp_directory_path() / "zarim-no-such-folder").wstring();
  SetEnvironmentVariableW(L"TMP", missing.c_str());
  SetEnvironmentVariableW(L"TEMP", missing.c_str());
  DWORD code = run_probe(L"");
  SetEnvironmentVariableW(L"TMP", tmp);
  SetEnvironmentVariableW(L"TEMP", temp);
  EXPECT_EQ(code, 3u);
  // Gives an installer that was started after all time to leave its log.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(fs::exists(log));
}

} // namespace
