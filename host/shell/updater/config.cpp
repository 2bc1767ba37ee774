/*
 * Turns the updater's JSON entry into a config, checking each known member as it goes and stopping
 * at the first problem. Messages about a wrong member are built by invalid, so they share one
 * prefix naming the plug-in. Members that may be absent leave the defaults of config in place.
 */
#include "shell/updater/config.hpp"

#include "shell/updater/failure.hpp"
#include "shell/url.hpp"

namespace zarim::shell::updater {
namespace {

std::unexpected<error> invalid(const std::string& reason) {
  return fail("invalid configuration of plug-in `updater`: " + reason);
}

// A member under either of its two accepted names.
const nlohmann::json* member(const nlohmann::json& object, const char* name, const char* alias) {
  // The first name wins when both are present. A member holding null still counts as found, so the
  // caller's type check rejects it.
  if (auto it = object.find(name); it != object.end()) return &*it;
  if (auto it = object.find(alias); it != object.end()) return &*it;
  return nullptr;
}

// A value that is not a string is read as an empty text, matches no mode and fails; the number 3
// is reported as 3, a text in its JSON quotes.
std::expected<install_mode, error> read_mode(const nlohmann::json& value) {
  // As a string: comparing the json value with a text makes GCC 12 warn falsely at -O2.
  const std::string name = value.is_string() ? value.get<std::string>() : std::string();
  if (name == "passive") return install_mode::passive;
  if (name == "quiet") return install_mode::quiet;
  if (name == "basicUi") return install_mode::basic_ui;
  return invalid("unknown `installMode` " + value.dump() +
                 ", expected \"basicUi\", \"quiet\" or \"passive\"");
}

} // namespace

std::expected<config, error> read_config(const nlohmann::json& entry) {
  if (!entry.is_object()) return invalid("expected an object");
  config out;

  // An absent list gives no endpoints, but null fails because it is not an array.
  if (auto it = entry.find("endpoints"); it != entry.end()) {
    if (!it->is_array()) return invalid("`endpoints` must be a list of URLs");
    for (const auto& endpoint : *it) {
      if (!endpoint.is_string()) return invalid("`endpoints` must be a list of URLs");
      auto url = parse_url(endpoint.get<std::string>());
      if (!url) return invalid(url.error().message);
      if (url->scheme != "https")
        return invalid("The configured updater endpoint must use a secure protocol like `https`.");
      // The text is stored as written, not rebuilt from the parsed URL, which serves only for the
      // checks above.
      out.endpoints.push_back(endpoint.get<std::string>());
    }
  }

  // Unlike the other members this one is required. Only its type is checked here, not whether it
  // decodes to a key.
  auto pubkey = entry.find("pubkey");
  if (pubkey == entry.end()) return invalid("missing field `pubkey`");
  if (!pubkey->is_string()) return invalid("`pubkey` must be a text");
  out.pubkey = pubkey->get<std::string>();

  // Null is treated like an absent object: passive mode and no extra installer arguments.
  if (auto windows = entry.find("windows"); windows != entry.end() && !windows->is_null()) {
    if (!windows->is_object()) return invalid("`windows` must be an object");
    if (const auto* mode = member(*windows, "installMode", "install-mode")) {
      auto read = read_mode(*mode);
      if (!read) return std::unexpected(read.error());
      out.mode = *read;
    }
    if (const auto* args = member(*windows, "installerArgs", "installer-args")) {
      if (!args->is_array()) return invalid("`installerArgs` must be a list of texts");
      for (const auto& arg : *args) {
        if (!arg.is_string()) return invalid("`installerArgs` must be a list of texts");
        out.installer_args.push_back(arg.get<std::string>());
      }
    }
  }
  return out;
}

} // namespace zarim::shell::updater
