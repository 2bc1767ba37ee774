/*
 * Checks the application context that build_context assembles from the assets and build settings,
 * and the access list built beside it. Many checks pin exact values, such as the security policy,
 * the window's size and the number of grants, so an intended change to one of them has to be made
 * here too. One test compares contexts built for two backend origins, and another passes origins
 * that must be refused.
 */
#include "config/access_list.hpp"
#include "config/app_context.hpp"
#include "tests/fixture.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

namespace {

using namespace zarim;

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
  // The search goes on after the inserted text, so a replacement that contains the searched text
  // is not replaced again. The searched text must not be empty, since it would match at every
  // position and the loop would not end.
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

TEST(BuildContext, HoldsThePolicyInItsOrder) {
  shell::AppContext c = config::build_context(tests::fixture_assets);
  // Adjacent literals join into one string: the spaces inside the pieces count, the line breaks
  // between them do not.
  EXPECT_EQ(
      c.config.app.security.csp,
      "default-src 'self'; style-src 'self' 'unsafe-inline'; connect-src 'self' ipc: http://ipc.localhost "
      "ws://localhost:1420 https://api.zarim.invalid wss://api.zarim.invalid; img-src 'self' data: blob: "
      "cid: "
      "https:; font-src 'self' data:; frame-src 'none'; object-src 'none'");
}

TEST(BuildContext, PluginSectionIsTheUpdaterAlone) {
  shell::AppContext c = config::build_context(tests::fixture_assets);
  const auto& plugins = c.config.plugins;
  ASSERT_EQ(plugins.size(), 1u);
  const auto& updater = plugins.at("updater");
  ASSERT_EQ(updater.size(), 2u);
  // The first key of the section is checked, which fixes endpoints ahead of pubkey.
  EXPECT_EQ(updater.begin().key(), "endpoints");
  // The double braces stay in the finished endpoint as placeholders; building the context fills in
  // the origin and leaves them alone.
  EXPECT_EQ(updater["endpoints"],
            nlohmann::ordered_json::array(
                {"https://api.zarim.invalid/functions/v1/api/v1/updates/{{target}}/{{current_version}}"}));

  // The key is the Base64 of a minisign public-key file: a comment line naming the key (its id in
  // hex without leading zeros, so its length varies) and a 56-character key line, each ended by a
  // line feed.
  const std::string pubkey = updater["pubkey"].get<std::string>();
  // Base64 decodes to fewer bytes than it has characters, so a buffer as long as the text is
  // enough. The decoder then reports the real length for the resize.
  std::string file(pubkey.size(), '\0');
  std::size_t length = 0;
  ASSERT_EQ(sodium_base642bin(reinterpret_cast<unsigned char*>(file.data()), file.size(), pubkey.c_str(),
                              pubkey.size(), nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL),
            0);
  file.resize(length);
  const std::size_t comment_end = file.find('\n');
  // Has to stop the test: npos + 1 wraps to 0, and the whole file would then pass for the key
  // line.
  ASSERT_NE(comment_end, std::string::npos);
  EXPECT_TRUE(file.starts_with("untrusted comment: "));
  const std::string key_line = file.substr(comment_end + 1);
  // A minisign key is 42 bytes, a two-byte mark, an eight-byte id and 32 bytes of key, which
  // Base64 turns into 42 / 3 * 4 = 56 characters without padding. The extra one is the line feed.
  ASSERT_EQ(key_line.size(), 56u + 1);
  EXPECT_TRUE(key_line.starts_with("RW")); // base64 of the Ed25519 mark "Ed"
  EXPECT_EQ(key_line.back(), '\n');
}

TEST(BuildContext, ABackendOriginChangesOnlyTheConnectionSourcesAndTheEndpoint) {
  const config::build_settings base = config::compiled_settings();
  shell::AppContext a = config::build_context(tests::fixture_assets, base);
  // The updater key is the same as in the first context, so the origin is the one input that
  // differs.
  shell::AppContext b =
      config::build_context(tests::fixture_assets, {"https://mail.example.org:8443", base.updater_pubkey});

  const auto host_a = std::string("api.zarim.invalid"), host_b = std::string("mail.example.org:8443");
  // Without this difference the replacement below would prove nothing.
  ASSERT_NE(a.config.app.security.csp, b.config.app.security.csp);
  // Putting the first host back must give the first policy exactly, so nothing but the host may
  // have changed.
  EXPECT_EQ(replace_all(*b.config.app.security.csp, host_b, host_a), a.config.app.security.csp);
  EXPECT_NE(b.config.app.security.csp->find("https://" + host_b + " wss://" + host_b + ";"),
            std::string::npos);
  EXPECT_EQ(b.config.plugins["updater"]["endpoints"][0],
            "https://mail.example.org:8443/functions/v1/api/v1/updates/{{target}}/{{current_version}}");

  b.config.app.security.csp = a.config.app.security.csp;
  b.config.plugins = a.config.plugins;
  EXPECT_EQ(b.config.app.windows, a.config.app.windows);
  EXPECT_EQ(b.config.build.dev_url, a.config.build.dev_url);
  EXPECT_EQ(b.config.bundle.icons, a.config.bundle.icons);
  EXPECT_EQ(b.config.identifier, a.config.identifier);
  EXPECT_EQ(b.package_info.version, a.package_info.version);
  EXPECT_EQ(b.access.granted_commands.size(), a.access.granted_commands.size());
}

TEST(BuildContext, RefusesABackendOriginThatIsNotHttps) {
  // In order: a wrong scheme, no host, a path after the host, and a user part before it.
  for (const char* origin :
       {"http://api.example.com", "https://", "https://api.example.com/v1", "https://a@b"})
    EXPECT_THROW(config::build_context(tests::fixture_assets, {origin, "k"}), std::runtime_error) << origin;
}

TEST(BuildContext, IdentityWindowAndIcon) {
  shell::AppContext c = config::build_context(tests::fixture_assets);
  EXPECT_EQ(c.config.product_name, "Zarim");
  EXPECT_EQ(c.config.identifier, "com.pelu.app");
  EXPECT_EQ(c.package_info.version, (shell::semver{0, 2, 1, {}, {}}));
  EXPECT_EQ(c.package_info.package_name, "pelu-desktop");
  ASSERT_EQ(c.config.app.windows.size(), 1u);
  const shell::WindowConfig& main = c.config.app.windows[0];
  EXPECT_EQ(main.label, "main");
  EXPECT_EQ(main.url, (shell::WindowUrl{shell::WindowUrl::kind::app, "index.html"}));
  // The minimum sizes are optionals, so this also checks that both are set.
  EXPECT_EQ((std::tuple{main.width, main.height, main.minWidth, main.minHeight}),
            (std::tuple{1280.0, 800.0, std::optional{960.0}, std::optional{600.0}}));
  EXPECT_FALSE(main.decorations);
  EXPECT_EQ(main.title, "Zarim");

  const shell::WindowIcon& icon = c.default_window_icon;
  // 32 by 32 pixels at four bytes each make 4096.
  ASSERT_EQ(icon.rgba.size(), 4096u);
  // Pixels lie row by row, so pixel (19, 13) starts at byte (13 * 32 + 19) * 4 = 1740. Channel 0
  // is red and channel 3 is alpha.
  auto pixel = [&](int x, int y) { return icon.rgba.subspan(static_cast<std::size_t>((y * 32 + x) * 4), 4); };
  EXPECT_EQ(pixel(0, 0)[3], 0); // outside the rounded tile
  // Rows run from the top: the "Z" diagonal crosses the upper half from the right.
  EXPECT_GT(pixel(19, 13)[0], 200);
  // In the same column of the lower half the diagonal has already moved left, so the pair tells a
  // top-down image from a flipped one.
  EXPECT_LT(pixel(19, 19)[0], 100);
}

TEST(AccessList, HoldsTheResolvedGrantsAndScopes) {
  shell::AccessList list = config::build_access_list();
  std::size_t grants = 0;
  for (const auto& [key, g] : list.granted_commands)
    grants += g.size();
  EXPECT_EQ(list.granted_commands.size(), 152u);
  // More grants than keys means that some commands hold more than one grant.
  EXPECT_EQ(grants, 161u);
  EXPECT_TRUE(list.refused_commands.empty());
  EXPECT_FALSE(list.app_commands_listed);
  ASSERT_EQ(list.plugin_scopes.size(), 2u);
  EXPECT_EQ(list.plugin_scopes.at("fs").allowed_entries.size(), 4u);
  // Pins the position as well as the content: the https pattern has to be the fourth entry.
  EXPECT_EQ(list.plugin_scopes.at("opener").allowed_entries.at(3), (nlohmann::json{{"url", "https://*"}}));
}

} // namespace
