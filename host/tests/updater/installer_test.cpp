/*
 * Feeds downloads built in memory to select_installer and checks which installer comes out or
 * which error is given, then checks the command line made for starting one. The archives come from
 * make_zip, whose entry fields can declare a size, checksum or flag that disagrees with the
 * content. The command tests compare program and parameter strings and start no process.
 */
#include "shell/updater/installer.hpp"
#include "shell/updater/installer_command.hpp"

#include "zip_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace zarim::shell::updater;
using zarim::test::deflate_sample;
using zarim::test::deflate_sample_stream;
using zarim::test::make_zip;
using zarim::test::zip_fixture_entry;

// Signature of an OLE compound file, the container format of MSI packages. Selection accepts it
// followed by arbitrary text, so the tests need no real package.
const std::string ole_head("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

TEST(SelectInstaller, ByTheFirstBytes) {
  struct row {
    std::string name;
    std::string download;
    std::optional<package_kind> kind;
    // The chosen file name when `kind` is set, otherwise the expected error message.
    std::string file_or_error;
  };
  // With readme.txt, app.msi and app.exe in this order, app.msi is taken: the text file is passed
  // over and the first installer wins. An entry in a sub-folder, a bare ".exe" and an upper-case
  // extension do not count. The empty zip is a 4-byte mark plus 18 zero bytes, the 22-byte end
  // record of an archive without entries, so it is read as a zip and fails for lack of an
  // installer, not for its format.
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
      {"spanned-zip mark too short", std::string("PK00PK\x03", 7), std::nullopt,
       "invalid updater binary format"},
  };
  for (const auto& r : rows) {
    auto picked = select_installer(r.download);
    if (r.kind) {
      // Ends the test on failure, because the checks below read the value, which a failed result
      // does not have.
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

TEST(SelectInstaller, InflatesDeflatedEntriesInPlainAndZip64Archives) {
  // Both archive layouts must give the same result. Comparing with the plain sample shows that the
  // entry was inflated and not handed over as its compressed stream.
  for (bool zip64 : {false, true}) {
    std::vector<zip_fixture_entry> entries = {
        {"notes.md", "n"},
        {.name = "setup.exe", .content = deflate_sample, .deflated = deflate_sample_stream}};
    auto picked = select_installer(make_zip(entries, zip64));
    ASSERT_TRUE(picked) << "zip64 " << zip64 << ": " << picked.error().message;
    EXPECT_EQ(picked->file_name, "setup.exe");
    EXPECT_EQ(picked->bytes, deflate_sample);
  }
}

TEST(SelectInstaller, RefusesUnsafeOrDamagedEntries) {
  const std::string damaged = "the update archive is damaged";
  const std::string bad_name = "the installer in the archive has a name Windows cannot use";
  const zip_fixture_entry deflated{
      .name = "app.exe", .content = deflate_sample, .deflated = deflate_sample_stream};
  // Copies the valid entry, applies one change and packs it alone, so that the resulting error has
  // a single cause.
  auto with = [&](auto change) {
    zip_fixture_entry e = deflated;
    change(e);
    return make_zip({e});
  };
  struct row {
    std::string name;
    std::string archive;
    std::string error;
  };
  // The declared 3 GiB are 3221225472 bytes, above the limit of 1073741824, so the declaration
  // alone causes the refusal although the content is small. Windows reserves device names in
  // either letter case and with extensions, so "lpt1.setup.msi" is refused for the part before its
  // first dot, and "aux .exe" because the space before the dot does not make it another name. The
  // declared sizes 100 and 6000 lie on either side of the sample's real length.
  const std::vector<row> rows = {
      {"declared 3 GiB", with([](auto& e) { e.declared_size = std::uint64_t{3} << 30; }),
       "the archive entry app.exe is larger than 1073741824 bytes"},
      {"declared empty", make_zip({{"app.exe", ""}}), "the installer in the archive is empty"},
      {"device name", make_zip({{"CON.exe", "MZ"}}), bad_name},
      {"device name in lower case with more dots", make_zip({{"lpt1.setup.msi", "MZ"}}), bad_name},
      {"device name with trailing space", make_zip({{"aux .exe", "MZ"}}), bad_name},
      {"line break in the name", make_zip({{"app\n.exe", "MZ"}}), bad_name},
      {"wrong checksum", with([](auto& e) { e.declared_crc = 1234; }), damaged},
      {"inflates to more than declared", with([](auto& e) { e.declared_size = 100; }), damaged},
      {"inflates to less than declared", with([](auto& e) { e.declared_size = 6000; }), damaged},
      {"stored size differs from declared",
       make_zip({{.name = "app.exe", .content = "MZ", .declared_size = 3}}), damaged},
      {"deflate stream cut short", with([](auto& e) { e.deflated = e.deflated->substr(0, 10); }), damaged},
      {"encrypted", with([](auto& e) { e.encrypted = true; }), "the update archive is encrypted"},
      {"unknown compression", with([](auto& e) { e.method_override = 12; }),
       "the update archive uses an unknown compression"},
      {"archive cut short", make_zip({deflated}).substr(0, 40), damaged},
      {"directory cut short", make_zip({deflated}).erase(60, 30), damaged},
  };
  for (const auto& r : rows) {
    auto picked = select_installer(r.archive);
    ASSERT_FALSE(picked) << r.name;
    EXPECT_EQ(picked.error().message, r.error) << r.name;
  }
}

TEST(QuoteWindowsArg, FollowsTheCommandLineRules) {
  struct row {
    const char* arg;
    const char* quoted;
  };
  // A space, a tab, an empty text or a leading slash calls for quotes. In `C:\my dir\` the last
  // backslash is doubled, or it would escape the closing quote; `C:\dir\` gets no quotes and stays
  // as it is. Before an inner quote the backslashes are doubled and one more escapes the quote, so
  // `a\"b` becomes `a\\\"b`.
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
  // The program's own arguments follow /ARGS and are quoted one by one, which turns /x into "/x".
  // The configured ones come after them unchanged: NSIS accepts /D= only as the last parameter and
  // without quotes. The basic_ui mode has neither a mode switch nor /R.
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
  // The own arguments are quoted twice. First `my "file"` becomes `"my \"file\""` as a
  // command-line argument; then each quote in the joined text is doubled, because the text sits
  // inside the quoted LAUNCHAPPARGS property. The five quotes at the end are two doubled ones and
  // the one that closes the property.
  auto command = make_installer_command(
      package_kind::msi, cfg, {"C:\\Temp\\u\\installer.msi", {"--open", "my \"file\""}, "C:\\Windows"});
  EXPECT_EQ(command.program, "C:\\Windows\\System32\\msiexec.exe");
  EXPECT_EQ(command.parameters,
            "/i \"C:\\Temp\\u\\installer.msi\" /passive /promptrestart REBOOT=ReallySuppress "
            "AUTOLAUNCHAPP=True LAUNCHAPPARGS=\"--open \"\"my \\\"\"file\\\"\"\"\"\"");

  cfg.mode = install_mode::basic_ui;
  // Without a system root the program is the bare name, which leaves finding it to the system's
  // search. LAUNCHAPPARGS stays present but empty when there are no own arguments.
  auto bare = make_installer_command(package_kind::msi, cfg, {"p.msi", {}, std::nullopt});
  EXPECT_EQ(bare.program, "msiexec.exe");
  EXPECT_EQ(bare.parameters,
            "/i \"p.msi\" /qb+ /promptrestart REBOOT=ReallySuppress AUTOLAUNCHAPP=True LAUNCHAPPARGS=\"\"");
  cfg.mode = install_mode::quiet;
  // The spaces on both sides make sure that /quiet stands as a separate option.
  EXPECT_NE(
      make_installer_command(package_kind::msi, cfg, {"p.msi", {}, std::nullopt}).parameters.find(" /quiet "),
      std::string::npos);
}

} // namespace
