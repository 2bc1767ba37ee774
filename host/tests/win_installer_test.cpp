// The Windows installer under Wine, in a prefix of its own (cmake/wine-installer-test.sh): the
// runtime check, a silent install, an update over a running program, the updater's hand-over from
// a release the stand-in serves, and the removal. The cases run in this order on one prefix, each
// starting from what the one before left.
#include "shell/win/wide.hpp"
#include "tests/win_programs.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr wchar_t runtime_client[] =
    L"Software\\Microsoft\\EdgeUpdate\\Clients\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";
constexpr wchar_t uninstall_key[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zarim";
const std::vector<std::wstring> installed_files = {L"zarim.exe", L"pelu-connector.exe", L"WebView2Loader.dll",
                                                   L"zarim.ico", L"uninstall.exe"};

fs::path from_environment(const wchar_t* name) {
  wchar_t value[MAX_PATH * 2]{};
  GetEnvironmentVariableW(name, value, MAX_PATH * 2);
  return value;
}

fs::path known_folder(REFKNOWNFOLDERID id) {
  wchar_t* path = nullptr;
  fs::path folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) folder = path;
  CoTaskMemFree(path);
  return folder;
}

const fs::path installer = from_environment(L"ZARIM_INSTALLER");
const fs::path programs = from_environment(L"ZARIM_PROGRAMS");
const fs::path install_dir = known_folder(FOLDERID_LocalAppData) / L"Programs" / L"Zarim";
const fs::path shortcut = known_folder(FOLDERID_Programs) / L"Zarim.lnk";
const fs::path profile = known_folder(FOLDERID_LocalAppData) / L"com.pelu.app";

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void append(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

// Whether the installed program is the one the installer holds.
bool installed_is_current() {
  return read_file(install_dir / L"zarim.exe") == read_file(programs / L"zarim.exe");
}

std::optional<std::wstring> registry_text(HKEY root, const wchar_t* key, const wchar_t* name) {
  wchar_t value[1024]{};
  DWORD size = sizeof value;
  if (RegGetValueW(root, key, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
    return std::nullopt;
  return value;
}

void set_runtime_present(bool present) {
  if (present)
    RegSetKeyValueW(HKEY_CURRENT_USER, runtime_client, L"pv", REG_SZ, L"120.0.2210.91",
                    sizeof L"120.0.2210.91");
  else
    RegDeleteTreeW(HKEY_CURRENT_USER, runtime_client);
}

struct outcome {
  DWORD code;
  std::string error; // what the program wrote to standard error
};

// Starts `program` with `arguments`, its standard error going to a file, and waits for its end.
HANDLE start(const fs::path& program, const std::wstring& arguments, HANDLE error_file = nullptr) {
  std::wstring line = L"\"" + program.wstring() + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (error_file) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdError = error_file;
  }
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, error_file != nullptr, 0, nullptr, nullptr,
                      &startup, &process))
    return nullptr;
  CloseHandle(process.hThread);
  return process.hProcess;
}

outcome run(const fs::path& program, const std::wstring& arguments) {
  fs::path log = fs::temp_directory_path() / L"zarim-installer-test.err";
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE file = CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
  DWORD code = zarim::tests::exit_code(start(program, arguments, file));
  CloseHandle(file);
  return {code, read_file(log)};
}

// Whether process `pid` runs the installed zarim.exe.
bool runs_installed_program(DWORD pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!process) return false;
  wchar_t image[MAX_PATH * 2]{};
  DWORD size = MAX_PATH * 2;
  bool ours = QueryFullProcessImageNameW(process, 0, image, &size) &&
              fs::equivalent(fs::path(image), install_dir / L"zarim.exe");
  CloseHandle(process);
  return ours;
}

// The installed program's missing-runtime box, once it shows.
HWND installed_program_box() { return zarim::tests::wait_for_message_box(runs_installed_program); }

// Waits, bounded, until `done` holds.
template <typename Condition> bool eventually(Condition done) {
  for (int tries = 0; tries < 300 && !done(); ++tries)
    Sleep(100);
  return done();
}

TEST(Installer, WithoutTheRuntimeAndWithoutNetworkSaysTheRuntimeCouldNotBeFetchedAndInstallsNothing) {
  ASSERT_FALSE(installer.empty()) << "ZARIM_INSTALLER names no installer";
  set_runtime_present(false);
  outcome failed = run(installer, L"/S");
  EXPECT_EQ(failed.code, 2u);
  EXPECT_NE(failed.error.find("The Microsoft Edge WebView2 Runtime, which Zarim needs, could not be fetched"),
            std::string::npos)
      << failed.error;
  EXPECT_FALSE(fs::exists(install_dir / L"zarim.exe"));
  EXPECT_FALSE(registry_text(HKEY_CURRENT_USER, uninstall_key, L"DisplayName"));
}

// The prefix's proxy leads nowhere: an install that tried to fetch the runtime would fail.
TEST(Installer, ASilentInstallWithTheRuntimePutsEveryFileAndEntryInPlace) {
  set_runtime_present(true);
  outcome installed = run(installer, L"/S");
  ASSERT_EQ(installed.code, 0u) << installed.error;
  for (const auto& file : installed_files)
    EXPECT_TRUE(fs::exists(install_dir / file)) << zarim::shell::win::narrow(file);
  EXPECT_TRUE(installed_is_current());
  EXPECT_TRUE(fs::exists(shortcut));

  const std::wstring dir = install_dir.wstring();
  struct row {
    const wchar_t* name;
    std::wstring value;
  };
  const row rows[] = {
      {L"DisplayName", L"Zarim"}, {L"DisplayVersion", zarim::shell::win::widen(ZARIM_VERSION)},
      {L"Publisher", L"Zarim"},   {L"DisplayIcon", dir + L"\\zarim.ico"},
      {L"InstallLocation", dir},  {L"UninstallString", L"\"" + dir + L"\\uninstall.exe\""},
  };
  for (const auto& r : rows)
    EXPECT_EQ(registry_text(HKEY_CURRENT_USER, uninstall_key, r.name).value_or(L"(none)"), r.value)
        << zarim::shell::win::narrow(r.name);
  DWORD size_kb = 0, size = sizeof size_kb;
  EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, uninstall_key, L"EstimatedSize", RRF_RT_REG_DWORD, nullptr,
                         &size_kb, &size),
            ERROR_SUCCESS);
  EXPECT_GT(size_kb, read_file(programs / L"zarim.exe").size() / 1024);
}

TEST(Installer, AnUpdateWaitsForTheRunningProgramAndThenReplacesItsFiles) {
  append(install_dir / L"zarim.exe", "old");
  HANDLE old = start(install_dir / L"zarim.exe", L"");
  ASSERT_TRUE(old);
  HWND box = installed_program_box();
  ASSERT_TRUE(box) << "the old program did not start";

  HANDLE update = start(installer, L"/S /UPDATE");
  ASSERT_TRUE(update);
  EXPECT_EQ(WaitForSingleObject(update, 3000), static_cast<DWORD>(WAIT_TIMEOUT)) << "did not wait";
  EXPECT_FALSE(installed_is_current());
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(zarim::tests::exit_code(old), 101u);
  EXPECT_EQ(zarim::tests::exit_code(update), 0u);
  EXPECT_TRUE(installed_is_current());
}

// The stand-in publishes the installer as a signed release; the probe checks, downloads, verifies
// and hands over as the host's updater does, and ends with 0; the installer replaces the program
// and starts it again, which on these machines shows the missing-runtime box.
TEST(Installer, TheUpdaterHandsOverToTheInstallerWhichReplacesAndStartsTheProgram) {
  append(install_dir / L"zarim.exe", "old");
  outcome handed = run(zarim::tests::own_folder() / L"" UPDATE_PROBE, L"");
  ASSERT_EQ(handed.code, 0u) << handed.error;
  HWND box = installed_program_box();
  ASSERT_TRUE(box) << "the installer did not start the program again";
  EXPECT_NE(zarim::tests::text_of(box, 0xFFFF).find(L"Microsoft Edge WebView2 Runtime"), std::wstring::npos);
  EXPECT_TRUE(installed_is_current());
  DWORD pid = 0;
  GetWindowThreadProcessId(box, &pid);
  HANDLE started = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(zarim::tests::exit_code(started), 101u);
}

TEST(Installer, TheUninstallerRemovesWhatTheInstallerMadeAndKeepsTheProfile) {
  fs::create_directories(profile / L"EBWebView");
  fs::create_directories(fs::temp_directory_path() / L"zarim-update-1-0");
  outcome removed = run(install_dir / L"uninstall.exe", L"/S");
  ASSERT_EQ(removed.code, 0u) << removed.error;
  // The uninstaller runs on from a copy of itself.
  EXPECT_TRUE(eventually([] { return !fs::exists(install_dir); }));
  EXPECT_FALSE(fs::exists(shortcut));
  EXPECT_FALSE(registry_text(HKEY_CURRENT_USER, uninstall_key, L"DisplayName"));
  EXPECT_TRUE(fs::exists(profile / L"EBWebView"));
  EXPECT_TRUE(eventually([] {
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
      if (entry.path().filename().wstring().starts_with(L"zarim-update-")) return false;
    return true;
  }));
}

} // namespace
