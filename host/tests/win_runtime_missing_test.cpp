// zarim.exe on a computer without the web view runtime (Wine has none): it tells the user how to
// get the runtime and fails its start.
#include "tests/win_programs.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WinRuntimeMissing, TheProgramSaysHowToGetTheRuntimeAndFailsItsStart) {
  HANDLE process = zarim::tests::start_program(L"zarim.exe", L"");
  ASSERT_TRUE(process);
  const DWORD pid = GetProcessId(process);
  HWND box = zarim::tests::wait_for_message_box([pid](DWORD owner) { return owner == pid; });
  ASSERT_TRUE(box) << "no message box";
  wchar_t title[64]{};
  GetWindowTextW(box, title, 64);
  EXPECT_EQ(std::wstring(title), L"Zarim");
  std::wstring text = zarim::tests::text_of(box, 0xFFFF);
  EXPECT_NE(text.find(L"Microsoft Edge WebView2 Runtime"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"https://go.microsoft.com/fwlink/p/?LinkId=2124703"), std::wstring::npos) << text;
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(zarim::tests::exit_code(process), 101u);
}

} // namespace
