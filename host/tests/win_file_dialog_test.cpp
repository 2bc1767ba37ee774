// The system's save dialog as a page's request sets it up, closed with its button as a user would.
// Wine's dialog gives a name typed without an extension the chosen filter's own; Windows' gives it
// the default extension too when the chosen filter has none, which Wine leaves out.
#include "shell/win/com.hpp"
#include "shell/win/file_dialog.hpp"
#include "shell/win/wide.hpp"
#include "tests/win_programs.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

namespace {

using namespace zarim::shell;

// Shows the dialog the request sets up, with the filter of index `filter` (from 1) chosen, and
// presses its Save button once it shows.
std::vector<std::filesystem::path> save_as_the_user_would(const file_dialog_request& request, UINT filter) {
  win::com_ptr<IFileDialog> dialog;
  EXPECT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileDialog,
                                         reinterpret_cast<void**>(dialog.put()))));
  if (!dialog) return {};
  win::set_up_file_dialog(dialog.get(), request);
  dialog->SetFileTypeIndex(filter);
  const DWORD self = GetCurrentProcessId();
  std::atomic<bool> pressed = false;
  std::thread user([&] {
    // The dialog of this request, by its title: an earlier test's window may be about.
    const std::wstring title = win::widen(request.title);
    if (HWND box = zarim::tests::wait_for_dialog([self](DWORD owner) { return owner == self; },
                                                 [&title](HWND hwnd) {
                                                   wchar_t text[128]{};
                                                   GetWindowTextW(hwnd, text, 128);
                                                   return title == text;
                                                 }))
      pressed = PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  HRESULT shown = dialog->Show(nullptr);
  user.join();
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(SUCCEEDED(shown));
  return win::picked_in(dialog.get(), true);
}

TEST(WinFileDialog, ANameTypedWithoutAnExtensionIsSavedWithTheChosenFiltersOne) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  const auto folder = std::filesystem::temp_directory_path() / "zarim-save-dialog";
  std::filesystem::create_directories(folder);
  const std::vector<file_filter> csv_first = {{"CSV", {"csv"}}, {"All files", {"*"}}};
  struct row {
    const char* name;
    std::vector<file_filter> filters;
    UINT chosen;
    std::filesystem::path saved;
  };
  const row rows[] = {
      {"the CSV filter", csv_first, 1, folder / "march.csv"},
      {"all files chosen over the CSV filter", csv_first, 2, folder / "march"},
      {"all files only", {{"All files", {"*"}}}, 1, folder / "march"},
  };
  for (const auto& r : rows) {
    file_dialog_request request{.save = true,
                                .title = "Save the March export",
                                .default_path = win::narrow((folder / "march").wstring()),
                                .filters = r.filters};
    EXPECT_EQ(save_as_the_user_would(request, r.chosen), std::vector{r.saved}) << r.name;
  }
  std::filesystem::remove_all(folder);
  CoUninitialize();
}

} // namespace
