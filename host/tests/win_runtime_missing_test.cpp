// zarim.exe's start failures on these machines (Wine has no web view runtime): each is said in a
// box titled "Zarim" and ends the start with exit code 101.
#include "shell/win/wide.hpp"
#include "tests/win_programs.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A program folder of the test's own, holding zarim.exe and what `with` names from beside the test.
struct program_folder {
  fs::path folder;

  program_folder(const fs::path& where, const std::vector<std::pair<std::wstring, std::wstring>>& with)
      : folder(where) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(zarim::tests::own_folder() / L"zarim.exe", folder / L"zarim.exe");
    for (const auto& [from, to] : with)
      fs::copy_file(zarim::tests::own_folder() / from, folder / to);
  }
  ~program_folder() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  program_folder(const program_folder&) = delete;
  program_folder& operator=(const program_folder&) = delete;
};

TEST(WinStartFailure, EveryFailureIsSaidInABoxAndEndsWith101) {
  const fs::path base = fs::temp_directory_path() / L"zarim-start";
  struct row {
    const char* name;
    fs::path folder; // empty: the test's own, with the real loader
    std::vector<std::pair<std::wstring, std::wstring>> with;
    std::vector<std::wstring> texts;
  };
  const std::vector<row> rows = {
      {"no runtime",
       {},
       {},
       {L"Microsoft Edge WebView2 Runtime", L"https://go.microsoft.com/fwlink/p/?LinkId=2124703"}},
      {"no loader beside the program", base / L"alone", {}, {L"the web view loader cannot be loaded from"}},
      {"an environment the runtime cannot create",
       base / L"environment",
       {{L"fake_webview_loader.dll", L"WebView2Loader.dll"}},
       {L"the web view environment cannot be created"}},
  };
  for (const auto& r : rows) {
    std::optional<program_folder> own;
    if (!r.folder.empty()) own.emplace(r.folder, r.with);
    const fs::path program = (r.folder.empty() ? zarim::tests::own_folder() : r.folder) / L"zarim.exe";
    HANDLE process = zarim::tests::start_program(program, L"");
    ASSERT_TRUE(process) << r.name;
    const DWORD pid = GetProcessId(process);
    HWND box = zarim::tests::wait_for_message_box([pid](DWORD owner) { return owner == pid; });
    ASSERT_TRUE(box) << r.name << ": no message box";
    wchar_t title[64]{};
    GetWindowTextW(box, title, 64);
    EXPECT_EQ(std::wstring(title), L"Zarim") << r.name;
    std::wstring text = zarim::tests::text_of(box, 0xFFFF);
    for (const auto& part : r.texts)
      EXPECT_NE(text.find(part), std::wstring::npos) << r.name << ": " << zarim::shell::win::narrow(text);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(zarim::tests::exit_code(process), 101u) << r.name;
  }
  fs::remove(base);
}

} // namespace
