/*
 * Checks how a suggested download name becomes a path on disk: cleaning the text, adding a counter
 * when the name is taken, and picking the final path in a folder. The first two tests compare
 * strings and touch no files. The DownloadFolder tests run download_path against a real temporary
 * folder made afresh for each test, where a name counts as taken if it is on disk or was handed
 * out and not yet released.
 */
#include "shell/download_names.hpp"
#include "shell/utf.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace zarim::shell;
namespace stdfs = std::filesystem;

// The long cases pin a limit of 180 UTF-16 units, extension included: 176 x and ".pdf" make 180,
// and 170 y, two accented letters of one unit each and 8 z make 180 as well. With 175 x before a
// character of two units, the stem would need 177 where 176 are left, so that character goes
// whole.
TEST(DownloadNames, ASuggestedNameLosesItsPathReservedCharactersAndLeadingDots) {
  struct name_case {
    std::string given;
    std::string clean;
  } cases[] = {
      {"report.pdf", "report.pdf"},
      {"../../etc/passwd", "passwd"},
      {"C:\\Users\\x\\Q3 report.pdf", "Q3 report.pdf"},
      {"a<b>c:d\"e|f?g*h.txt", "abcdefgh.txt"},
      {std::string("tab\there\x01\x1f.csv"), "tabhere.csv"},
      {"..hidden", "hidden"},
      {"  spaced name.pdf  ", "spaced name.pdf"},
      {"notes. . .", "notes"},
      // U+202E would make the name read "report.exe" backwards; a zero-width space hides too.
      {"report\u202Eexe.txt", "reportexe.txt"},
      {"in\u200Bvisible.pdf", "invisible.pdf"},
      {"CON", "_CON"},
      {"nul.txt", "_nul.txt"},
      {"Com7.log", "_Com7.log"},
      {"console.txt", "console.txt"},
      {"com10.txt", "com10.txt"},
      {"...", "download"},
      {"", "download"},
      {"dir/", "download"},
      {"invoice\xE2\x80\xAEtxt.exe", "invoicetxt.exe"},
      {"\xE2\x81\xA7report\xE2\x81\xA9\xE2\x80\x8B.pdf\xEF\xBB\xBF", "report.pdf"},
      {"Com1.tar.gz", "_Com1.tar.gz"},
      {"NUL .txt", "_NUL .txt"},
      {"COM\xC2\xB9.txt", "_COM\xC2\xB9.txt"},
      {"LPT0.txt", "_LPT0.txt"},
      {"CONIN$", "_CONIN$"},
      {"conout$.log", "_conout$.log"},
      {"NUL x.txt", "NUL x.txt"},
      {"report.pdf.", "report.pdf"},
      // A long name keeps whole characters: 179 units and then one of two units do not fit.
      {std::string(179, 'x') + "\xF0\x9F\x93\x84", std::string(179, 'x')},
      {std::string(170, 'y') + "\xC3\xA9\xC3\xA9" + std::string(20, 'z'),
       std::string(170, 'y') + "\xC3\xA9\xC3\xA9" + std::string(8, 'z')},
      // A long name's stem is cut and its extension kept; blanks the cut leaves go.
      {std::string(296, 'x') + ".pdf", std::string(176, 'x') + ".pdf"},
      {std::string(175, 'x') + "\xF0\x9F\x93\x84" + "tail.pdf", std::string(175, 'x') + ".pdf"},
      {std::string(170, 'w') + "      " + std::string(20, 'v') + ".csv", std::string(170, 'w') + ".csv"},
      // An extension that would leave no stem is cut with the name.
      {"a." + std::string(200, 'z'), "a." + std::string(178, 'z')},
  };
  for (const auto& c : cases)
    EXPECT_EQ(clean_file_name(c.given), c.clean) << c.given;
}

// Only the last dot starts an extension, so archive.tar.gz gets its counter before .gz. A dot at
// the very front starts none, so .profile is numbered at its end.
TEST(DownloadNames, TheCounterGoesBeforeTheExtensionOrLast) {
  EXPECT_EQ(numbered_file_name("report.pdf", 2), "report (2).pdf");
  EXPECT_EQ(numbered_file_name("archive.tar.gz", 3), "archive.tar (3).gz");
  EXPECT_EQ(numbered_file_name("README", 2), "README (2)");
  EXPECT_EQ(numbered_file_name(".profile", 2), ".profile (2)");
}

class DownloadFolder : public testing::Test {
protected:
  void SetUp() override {
    // The test's name is part of the folder's name, which keeps the tests of this fixture out of
    // each other's files.
    folder = stdfs::temp_directory_path() /
             ("zarim-downloads-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) + "-" +
              testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that stopped before TearDown may have left files here, and those would count as taken
    // names.
    stdfs::remove_all(folder);
    stdfs::create_directories(folder);
  }
  void TearDown() override { stdfs::remove_all(folder); }
  // The stream is a temporary, so the file is written and closed before the next statement looks
  // at the folder.
  void take(const std::string& name) const { std::ofstream(folder / utf8_path(name)) << "taken"; }

  stdfs::path folder;
};

TEST_F(DownloadFolder, ATakenNameIsNumberedAndNothingIsReplaced) {
  EXPECT_EQ(download_path(folder, "Q3 report.pdf"), folder / "Q3 report.pdf");
  take("Q3 report.pdf");
  take("Q3 report (2).pdf");
  // The leading path is cleaned off first. The plain name and number 2 are both on disk, so 3 is
  // the first free number.
  EXPECT_EQ(download_path(folder, "../Q3 report.pdf"), folder / "Q3 report (3).pdf");
  // A folder of the name counts as taken too.
  stdfs::create_directory(folder / "exports");
  EXPECT_EQ(download_path(folder, "exports"), folder / "exports (2)");
  // Names beyond ASCII reach the file system as they are, on Windows too.
  take("Übersicht.pdf");
  auto numbered = download_path(folder, "Übersicht.pdf");
  ASSERT_TRUE(numbered);
  EXPECT_EQ(path_utf8(numbered->filename()), "Übersicht (2).pdf");
  EXPECT_EQ(download_notice(*numbered), "Übersicht (2).pdf saved to Downloads");
}

// No file is written in this test, so the second name gets its number only because the first was
// handed out.
TEST_F(DownloadFolder, ANameHandedToADownloadThatHasNotEndedIsTakenUntilGivenBack) {
  auto first = download_path(folder, "rates.csv");
  auto second = download_path(folder, "rates.csv");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(*first, folder / "rates.csv");
  EXPECT_EQ(*second, folder / "rates (2).csv");
  // With nothing on disk, giving the path back is enough to make the plain name free again.
  release_download_path(*first);
  EXPECT_EQ(download_path(folder, "rates.csv"), folder / "rates.csv");
}

TEST_F(DownloadFolder, AMissingFolderIsMadeAndOneThatCannotBeRefusesTheDownload) {
  EXPECT_EQ(download_path(folder / "Downloads", "a.txt"), folder / "Downloads" / "a.txt");
  EXPECT_TRUE(stdfs::is_directory(folder / "Downloads"));
  // A plain file now stands where the next call wants its folder, so the folder cannot be created.
  take("plain");
  auto refused = download_path(folder / "plain", "a.txt");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message,
            "the Downloads folder could not be made: " + path_utf8(folder / "plain"));
  // An empty folder path is refused too, rather than read as the current directory.
  EXPECT_FALSE(download_path({}, "a.txt"));
}

TEST_F(DownloadFolder, AFolderHoldingTheNameAndAllItsNumbersRefusesTheDownload) {
  take("a.txt");
  // Numbers 2 to 199 are 198 copies, the count in the message below. With the plain name also on
  // disk, download_path has no number left to try.
  for (int n = 2; n <= 199; ++n)
    take(numbered_file_name("a.txt", n));
  auto full = download_path(folder, "a.txt");
  ASSERT_FALSE(full);
  EXPECT_EQ(full.error().message, "Downloads already holds a.txt and 198 numbered copies of it");
}

} // namespace
