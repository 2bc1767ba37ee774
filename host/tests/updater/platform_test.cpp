/*
 * Checks how the updater finds out which package kind it runs from, which platform keys follow
 * from that and how an endpoint address is filled in. The kind is read from a fixed-width marker
 * in the executable. The tests that use this_platform() expect a Linux x86_64 build whose marker
 * still says "none".
 */
#include "shell/updater/endpoint.hpp"
#include "shell/updater/platform.hpp"

#include "support.hpp"

#include <gtest/gtest.h>

namespace {

using namespace zarim::shell::updater;

TEST(InstallerKindMarker, ReadsEveryKindAndNothingElse) {
  struct row {
    const char* marker;
    std::optional<installer_kind> kind;
  };
  // The kind takes eight characters, padded with underscores: "appimage" fills them, "nsis" needs
  // four more. A missing padding is refused just like an unknown kind.
  const row rows[] = {
      {"ZARIM_PACKAGE_KIND=nsis____", installer_kind::nsis},
      {"ZARIM_PACKAGE_KIND=msi_____", installer_kind::msi},
      {"ZARIM_PACKAGE_KIND=deb_____", installer_kind::deb},
      {"ZARIM_PACKAGE_KIND=rpm_____", installer_kind::rpm},
      {"ZARIM_PACKAGE_KIND=appimage", installer_kind::appimage},
      {"ZARIM_PACKAGE_KIND=none____", std::nullopt},
      {"ZARIM_PACKAGE_KIND=nsisx___", std::nullopt},
      {"ZARIM_PACKAGE_KIND=nsis", std::nullopt},
      {"OTHER_PREFIX_XXXXX=nsis____", std::nullopt},
  };
  for (const auto& r : rows)
    EXPECT_EQ(read_installer_kind_marker(r.marker), r.kind) << r.marker;
}

TEST(InstallerKindMarker, SitsInTheExecutableAsOneTextThatPackagingCanOverwrite) {
  // Reads the running test program itself; the marker has to be there in one piece for packaging
  // to replace it in place.
  std::string image = zarim::test::read_file("/proc/self/exe");
  EXPECT_NE(image.find("ZARIM_PACKAGE_KIND=none____"), std::string::npos);
  EXPECT_EQ(packaged_installer_kind(), std::nullopt);
  EXPECT_EQ(bundle_type(this_platform()), "unknown");
}

TEST(PlatformKeys, InstallerSpecificKeyFirstAndAPageTargetAlone) {
  platform windows{"windows", "x86_64", installer_kind::nsis};
  // Order matters: the key with the installer kind comes before the general one.
  EXPECT_EQ(platform_keys(windows, std::nullopt),
            (std::vector<std::string>{"windows-x86_64-nsis", "windows-x86_64"}));
  EXPECT_EQ(platform_keys(windows, "custom"), (std::vector<std::string>{"custom"}));
  EXPECT_EQ(platform_keys(this_platform(), std::nullopt), (std::vector<std::string>{"linux-x86_64"}));
  EXPECT_EQ(bundle_type(windows), "nsis");
}

TEST(Endpoint, ReplacesEncodedFormsFirstAndEncodesTheVersion) {
  placeholder_values values{"0.2.1+b.1", "windows", "x86_64", "nsis"};
  EXPECT_EQ(fill_endpoint("https://h/u/{{target}}/{{current_version}}", values),
            "https://h/u/windows/0.2.1%2Bb.1");
  // `%7B%7B` and `%7D%7D` are the percent-encoded double braces, so both spellings of the
  // placeholder are filled.
  EXPECT_EQ(fill_endpoint("https://h/%7B%7Barch%7D%7D/{{bundle_type}}/{{arch}}", values),
            "https://h/x86_64/nsis/x86_64");
  // Encoding works byte by byte: the two UTF-8 bytes of one letter become %C3%A9.
  EXPECT_EQ(encode_version("1.0.0-\x7f\x01\xc3\xa9"), "1.0.0-%7F%01%C3%A9");
}

} // namespace
