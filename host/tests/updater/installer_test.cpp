#include "shell/updater/installer.hpp"
#include "shell/updater/installer_command.hpp"

#include "shell/handle.hpp"

#include <gtest/gtest.h>
#include <zip.h>

namespace {

using namespace zarim::shell::updater;

// A zip archive in memory with the given entries (name, content), in order.
std::string make_zip(const std::vector<std::pair<std::string, std::string>>& entries,
                     zip_int32_t method = ZIP_CM_DEFAULT) {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &err);
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &err);
  for (const auto& [name, content] : entries) {
    zip_source_t* file = zip_source_buffer(archive, content.data(), content.size(), 0);
    zip_int64_t index = zip_file_add(archive, name.c_str(), file, ZIP_FL_ENC_UTF_8);
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), method, 0);
  }
  zip_close(archive);
  zip_source_open(buffer);
  zip_source_seek(buffer, 0, SEEK_END);
  std::string out(static_cast<std::size_t>(zip_source_tell(buffer)), '\0');
  zip_source_seek(buffer, 0, SEEK_SET);
  zip_source_read(buffer, out.data(), out.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  return out;
}

const std::string ole_head("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

TEST(SelectInstaller, ByTheFirstBytes) {
  struct row {
    std::string name;
    std::string download;
    std::optional<package_kind> kind;
    std::string file_or_error;
  };
  const std::vector<row> rows = {
      {"nsis program", "MZ\x90\x00rest", package_kind::nsis, "installer.exe"},
      {"msi package", ole_head + "rest", package_kind::msi, "installer.msi"},
      {"zip with an msi first", make_zip({{"readme.txt", "r"}, {"app.msi", ole_head}, {"app.exe", "MZ"}}),
       package_kind::msi, "app.msi"},
      {"installer only in a sub-folder", make_zip({{"sub/app.exe", "MZ"}}), std::nullopt,
       "binary for the current target not found in the archive"},
      {"extension not exact", make_zip({{"app.exe.txt", "MZ"}, {".exe", "MZ"}, {"app.EXE", "MZ"}}),
       std::nullopt, "binary for the current target not found in the archive"},
      {"empty zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'), std::nullopt,
       "binary for the current target not found in the archive"},
      {"plain text", "just some text", std::nullopt, "invalid updater binary format"},
      {"one byte", "M", std::nullopt, "invalid updater binary format"},
      {"nothing", "", std::nullopt, "invalid updater binary format"},
      {"empty installer, device names, control characters",
       make_zip({{"app.exe", ""},
                 {"CON.exe", "MZ"},
                 {"lpt1.msi", ole_head},
                 {"a\nb.exe", "MZ"},
                 {"tab\t.exe", "MZ"},
                 {"ask?.exe", "MZ"}}),
       std::nullopt, "binary for the current target not found in the archive"},
      {"the first plain one after refused names", make_zip({{"nul.exe", "MZ"}, {"CONSOLE.exe", "MZ"}}),
       package_kind::nsis, "CONSOLE.exe"},
      {"spanned-zip mark too short", std::string("PK00PK\x03", 7), std::nullopt,
       "invalid updater binary format"},
  };
  for (const auto& r : rows) {
    auto picked = select_installer(r.download);
    if (r.kind) {
      ASSERT_TRUE(picked) << r.name << ": " << picked.error().message;
      EXPECT_EQ(picked->kind, *r.kind) << r.name;
      EXPECT_EQ(picked->file_name, r.file_or_error) << r.name;
    } else {
      ASSERT_FALSE(picked) << r.name;
      EXPECT_EQ(picked.error().message, r.file_or_error) << r.name;
    }
  }
}

TEST(SelectInstaller, TakesTheEntrysOwnBytesOutOfTheArchive) {
  std::string exe = "MZ" + std::string(5000, 'x');
  auto picked = select_installer(make_zip({{"notes.md", "n"}, {"setup.exe", exe}}));
  ASSERT_TRUE(picked) << picked.error().message;
  EXPECT_EQ(picked->bytes, exe);
}

// The archive of `make_zip` with the uncompressed size of its one stored entry changed to
// `size`, in the local header and in the central directory alike.
std::string with_declared_size(std::string zip, std::uint32_t size) {
  auto put = [&](std::size_t at) {
    for (int i = 0; i < 4; ++i)
      zip[at + i] = static_cast<char>((size >> (8 * i)) & 0xff);
  };
  put(zip.find("PK\x03\x04") + 22);
  put(zip.find("PK\x01\x02") + 24);
  return zip;
}

TEST(SelectInstaller, RefusesAnEntryDeclaredLargerThanTheLimitBeforeReadingIt) {
  const std::string zip = make_zip({{"app.exe", "MZ" + std::string(100, 'x')}}, ZIP_CM_STORE);
  EXPECT_EQ(select_installer(with_declared_size(zip, 0xFFFFFFF0u)).error().message,
            "the update is larger than the limit of 1 GiB");
  // Declared smaller than it is: the reader stops at the declared size instead of overrunning it.
  EXPECT_FALSE(select_installer(with_declared_size(zip, 10)));
  EXPECT_TRUE(select_installer(zip));
}

TEST(QuoteWindowsArg, FollowsTheCommandLineRules) {
  struct row {
    const char* arg;
    const char* quoted;
  };
  const row rows[] = {
      {"plain", "plain"},
      {"", "\"\""},
      {"two words", "\"two words\""},
      {"tab\there", "\"tab\there\""},
      {"/flag", "\"/flag\""},
      {"C:\\dir\\", "C:\\dir\\"},
      {"C:\\my dir\\", "\"C:\\my dir\\\\\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\\\"b", "a\\\\\\\"b"},
  };
  for (const auto& r : rows)
    EXPECT_EQ(quote_windows_arg(r.arg), r.quoted) << r.arg;
}

TEST(InstallerCommand, NsisParametersPerModeWithOwnAndConfiguredArguments) {
  struct row {
    install_mode mode;
    std::vector<std::string> own;
    std::vector<std::string> extra;
    const char* parameters;
  };
  const row rows[] = {
      {install_mode::passive, {}, {}, "/P /R /UPDATE /ARGS"},
      {install_mode::quiet, {}, {}, "/S /R /UPDATE /ARGS"},
      {install_mode::basic_ui, {}, {}, "/UPDATE /ARGS"},
      {install_mode::passive,
       {"--flag", "two words", "/x"},
       {"/D=C:\\Apps"},
       "/P /R /UPDATE /ARGS --flag \"two words\" \"/x\" /D=C:\\Apps"},
  };
  for (const auto& r : rows) {
    config cfg{{}, "k", r.mode, r.extra};
    auto command =
        make_installer_command(package_kind::nsis, cfg, {"C:\\Temp\\u\\installer.exe", r.own, "C:\\Windows"});
    EXPECT_EQ(command.program, "C:\\Temp\\u\\installer.exe");
    EXPECT_EQ(command.parameters, r.parameters);
  }
}

TEST(InstallerCommand, MsiRunsMsiexecFromTheSystemRoot) {
  config cfg{{}, "k", install_mode::passive, {"REBOOT=ReallySuppress"}};
  auto command = make_installer_command(
      package_kind::msi, cfg, {"C:\\Temp\\u\\installer.msi", {"--open", "my \"file\""}, "C:\\Windows"});
  EXPECT_EQ(command.program, "C:\\Windows\\System32\\msiexec.exe");
  EXPECT_EQ(command.parameters,
            "/i \"C:\\Temp\\u\\installer.msi\" /passive /promptrestart REBOOT=ReallySuppress "
            "AUTOLAUNCHAPP=True LAUNCHAPPARGS=\"--open \"\"my \\\"\"file\\\"\"\"\"\"");

  cfg.mode = install_mode::basic_ui;
  auto bare = make_installer_command(package_kind::msi, cfg, {"p.msi", {}, std::nullopt});
  EXPECT_EQ(bare.program, "msiexec.exe");
  EXPECT_EQ(bare.parameters,
            "/i \"p.msi\" /qb+ /promptrestart REBOOT=ReallySuppress AUTOLAUNCHAPP=True LAUNCHAPPARGS=\"\"");
  cfg.mode = install_mode::quiet;
  EXPECT_NE(
      make_installer_command(package_kind::msi, cfg, {"p.msi", {}, std::nullopt}).parameters.find(" /quiet "),
      std::string::npos);
}

} // namespace
