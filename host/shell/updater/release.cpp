/*
 * Turns an update endpoint's JSON into a release and picks the download that fits a list of
 * platform keys. Reading stops at the first missing or malformed field and reports it, so a
 * release that comes back has a parsed version and a URL and signature text for each download it
 * lists. Downloads take one of two shapes, a map by platform or a single entry for all, and
 * selection depends on which one was read.
 */
#include "shell/updater/release.hpp"

#include "shell/updater/failure.hpp"
#include "shell/url.hpp"

#include <algorithm>

namespace zarim::shell::updater {
namespace {

std::unexpected<error> not_set(std::string_view field) {
  return fail("the `" + std::string(field) + "` field was not set on the updater response");
}

// A member that is absent or null counts as not set.
const nlohmann::json* field(const nlohmann::json& object, const char* name) {
  auto it = object.find(name);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

std::expected<std::string, error> text_field(const nlohmann::json& object, const char* name) {
  const auto* value = field(object, name);
  if (!value) return not_set(name);
  if (!value->is_string()) return fail("invalid type for `" + std::string(name) + "`: expected a text");
  return value->get<std::string>();
}

std::expected<download, error> read_download(const nlohmann::json& object) {
  auto url = text_field(object, "url");
  if (!url) return std::unexpected(url.error());
  // Parsed only to refuse a malformed URL early; the download keeps the text as the endpoint wrote
  // it.
  if (auto parsed = parse_url(*url); !parsed)
    return fail("invalid value for `url`: " + parsed.error().message);
  auto signature = text_field(object, "signature");
  if (!signature) return std::unexpected(signature.error());
  return download{std::move(*url), std::move(*signature)};
}

// Joins the keys for a failure text: the keys a and b become ["a", "b"].
std::string bracketed(const std::vector<std::string>& keys) {
  std::string out = "[";
  for (std::size_t i = 0; i < keys.size(); ++i)
    out += (i ? ", \"" : "\"") + keys[i] + "\"";
  return out + "]";
}

} // namespace

std::expected<release, error> read_release(const nlohmann::json& answer) {
  if (!answer.is_object()) return fail("invalid type: the updater response must be a JSON object");
  release r;

  const auto* version = field(answer, "version");
  // `name` stands in when `version` is absent or null; a `version` of the wrong type does not fall
  // back and fails below.
  if (!version) version = field(answer, "name");
  if (!version) return not_set("version");
  if (!version->is_string()) return fail("invalid type for `version`: expected a text");
  std::string_view version_text = version->get_ref<const std::string&>();
  // Drops every leading "v", so "v1.2.3" is parsed as "1.2.3". For a text of nothing but "v",
  // find_first_not_of returns npos, and min caps the count at the text's size, leaving an empty
  // view.
  version_text.remove_prefix(std::min(version_text.find_first_not_of('v'), version_text.size()));
  auto parsed = parse_semver(version_text);
  if (!parsed) return std::unexpected(parsed.error());
  r.version = std::move(*parsed);

  if (const auto* notes = field(answer, "notes")) {
    if (!notes->is_string()) return fail("invalid type for `notes`: expected a text");
    r.notes = notes->get<std::string>();
  }

  if (const auto* date = field(answer, "pub_date")) {
    if (!date->is_string()) return fail("invalid value for `pub_date`: expected a text");
    auto when = parse_rfc3339(date->get_ref<const std::string&>());
    if (!when) return fail("invalid value for `pub_date`: " + when.error().message);
    r.pub_date = *when;
  }

  // A null `platforms` counts as absent, and the top-level `url` and `signature` are read instead.
  // An empty object is accepted here, but then no key can match in select_download.
  if (const auto* platforms = field(answer, "platforms")) {
    if (!platforms->is_object()) return fail("invalid type for `platforms`: expected an object");
    std::map<std::string, download> entries;
    for (const auto& [key, entry] : platforms->items()) {
      // One bad entry fails the whole release, even if it belongs to another platform.
      if (!entry.is_object()) return fail("invalid type for platform `" + key + "`: expected an object");
      auto d = read_download(entry);
      if (!d) return std::unexpected(d.error());
      entries.emplace(key, std::move(*d));
    }
    r.downloads = std::move(entries);
  } else {
    auto d = read_download(answer);
    if (!d) return std::unexpected(d.error());
    r.downloads = std::move(*d);
  }
  return r;
}

std::expected<download, error> select_download(const release& r, const std::vector<std::string>& keys,
                                               bool page_target) {
  // A single download ignores the keys, including a target named by the page.
  if (const auto* everywhere = std::get_if<download>(&r.downloads)) return *everywhere;
  const auto& platforms = std::get<std::map<std::string, download>>(r.downloads);
  // The order of the keys decides, not that of the map, so the more specific key has to come
  // first.
  for (const auto& key : keys)
    if (auto it = platforms.find(key); it != platforms.end()) return it->second;
  // front() needs at least one key, which platform_keys provides whenever the page names a target.
  if (page_target)
    return fail("the platform `" + keys.front() + "` was not found in the response `platforms` object");
  return fail(" None of the fallback platforms `" + bracketed(keys) +
              "` were found in the response `platforms` object");
}

} // namespace zarim::shell::updater
