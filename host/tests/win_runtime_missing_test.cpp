// zarim.exe on a computer without the web view runtime (Wine has none): it tells the user how to
// get the runtime and fails its start.
#include "tests/win_programs.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct search {
  DWORD process;
  HWND found = nullptr;
};

// The message box of process `pid`, or null.
HWND message_box_of(DWORD pid) {
  search s{pid};
  EnumWindows(
      [](HWND hwnd, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        wchar_t name[16]{};
        GetClassNameW(hwnd, name, 16);
        if (owner != s->process || std::wstring(name) != L"#32770") return TRUE;
        s->found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

std::wstring text_of(HWND hwnd, int item) {
  wchar_t text[2048]{};
  GetDlgItemTextW(hwnd, item, text, 2048);
  return text;
}

TEST(WinRuntimeMissing, TheProgramSaysHowToGetTheRuntimeAndFailsItsStart) {
  HANDLE process = zarim::tests::start_program(L"zarim.exe", L"");
  ASSERT_TRUE(process);
  // The box counts once it shows its text.
  HWND box = nullptr;
  for (int tries = 0; tries < 600 && WaitForSingleObject(process, 0) == WAIT_TIMEOUT; ++tries) {
    box = message_box_of(GetProcessId(process));
    if (box && IsWindowVisible(box) && !text_of(box, 0xFFFF).empty()) break;
    box = nullptr;
    Sleep(100);
  }
  ASSERT_TRUE(box) << "no message box";
  wchar_t title[64]{};
  GetWindowTextW(box, title, 64);
  EXPECT_EQ(std::wstring(title), L"Zarim");
  // The text of a message box is its static control 0xFFFF.
  std::wstring text = text_of(box, 0xFFFF);
  EXPECT_NE(text.find(L"Microsoft Edge WebView2 Runtime"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"https://go.microsoft.com/fwlink/p/?LinkId=2124703"), std::wstring::npos) << text;
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(zarim::tests::exit_code(process), 101u);
}

} // namespace
