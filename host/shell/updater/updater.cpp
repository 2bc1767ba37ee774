/*
 * Carries an update from the endpoint query to the hand-over of an installer. check asks the
 * endpoints in turn and files a newer release under an id for the calling page; fetch looks that
 * id up, downloads the bytes with progress events and verifies their signature. download keeps the
 * verified bytes under a second id for install, while download_and_install passes them straight
 * on. The per-page maps and the id counter are shared by tasks and guarded by one mutex, which is
 * held only for map access and not during network work.
 */
#include "shell/updater/updater.hpp"

#include "shell/updater/endpoint.hpp"
#include "shell/updater/failure.hpp"
#include "shell/updater/hand_over.hpp"
#include "shell/updater/installer.hpp"
#include "shell/updater/minisign.hpp"
#include "shell/updater/release.hpp"
#include "shell/url.hpp"

namespace zarim::shell::updater {
namespace {

using nlohmann::json;

// The request settings a page may pass to check and download.
struct request_settings {
  header_list headers;
  std::optional<std::chrono::milliseconds> timeout;
  std::optional<std::string> proxy;
};

// Stops at the first bad setting. With `with_proxy` false, a proxy in the arguments is not even
// read, which suits downloads: they reuse the proxy given to check.
std::expected<request_settings, error> read_settings(const command_args& args, bool with_proxy) {
  request_settings out;
  if (const json* headers = args.optional("headers")) {
    const error not_pairs = args.invalid("headers", "expected a list of [name, value] pairs");
    if (!headers->is_array()) return std::unexpected(not_pairs);
    for (const auto& pair : *headers) {
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
        return std::unexpected(not_pairs);
      auto name = pair[0].get<std::string>(), value = pair[1].get<std::string>();
      if (!valid_header(name, value)) return fail("invalid header `" + name + "`");
      out.headers.emplace_back(std::move(name), std::move(value));
    }
  }
  auto timeout = args.optional_whole_number("timeout");
  if (!timeout) return std::unexpected(std::move(timeout.error()));
  // Two layers: the outer one says whether the argument was valid, the inner one whether it was
  // given at all.
  if (*timeout) out.timeout = std::chrono::milliseconds(**timeout);
  if (with_proxy) {
    auto proxy = args.optional_text("proxy");
    if (!proxy) return std::unexpected(std::move(proxy.error()));
    if (*proxy) {
      auto url = parse_url(**proxy);
      if (!url) return std::unexpected(url.error());
      // Passes on the parser's text of the URL rather than the page's own spelling.
      out.proxy = url->text;
    }
  }
  return out;
}

// Headers of `base` with those of `overrides` put in place of same-named ones.
header_list merge(header_list base, const header_list& overrides) {
  for (const auto& [name, value] : overrides) {
    // Erasing also hits entries appended earlier in this loop, so a name repeated in `overrides`
    // keeps only its last value.
    std::erase_if(base, [&](const auto& h) { return same_header_name(h.first, name); });
    base.emplace_back(name, value);
  }
  return base;
}

// Adds a default only where the caller has not set that header, so the page's own accept or
// user-agent wins.
header_list with_defaults(header_list headers, std::string_view accept, const semver& version) {
  if (!find_header(headers, "accept")) headers.emplace_back("accept", std::string(accept));
  if (!find_header(headers, "user-agent"))
    headers.emplace_back("user-agent", "zarim-updater/" + version.to_string());
  return headers;
}

json parse_json(const std::string& body, std::string& message) {
  try {
    return json::parse(body);
  } catch (const json::parse_error& e) {
    message = std::string("error decoding response body: ") + e.what();
    // A discarded value marks failure and cannot be confused with a body that is the valid JSON
    // text "null".
    return json::value_t::discarded;
  }
}

} // namespace

updater::updater(config cfg, semver current, platform here, trust tls)
    : config_(std::move(cfg)), current_(std::move(current)), here_(std::move(here)), tls_(std::move(tls)) {}

// Answers null when there is nothing to install, otherwise the release's details with the `rid`
// that the download commands expect. The arguments are read in full before the first request goes
// out.
std::expected<json, error> updater::check(const json& given, const std::string& page) {
  if (config_.endpoints.empty()) return fail("Updater does not have any endpoints set.");
  const command_args args(given, "check");
  auto settings = read_settings(args, true);
  if (!settings) return std::unexpected(settings.error());
  auto target = args.optional_text("target");
  if (!target) return std::unexpected(std::move(target.error()));
  auto allow_downgrades = args.optional_flag("allowDowngrades");
  if (!allow_downgrades) return std::unexpected(std::move(allow_downgrades.error()));

  // Without a target from the page, the target placeholder gets the operating system's name.
  const placeholder_values values{current_.to_string(), std::string(target->value_or(here_.os)), here_.arch,
                                  bundle_type(here_)};
  const header_list headers = with_defaults(settings->headers, "application/json", current_);
  // Last failure worth reporting. A later endpoint that yields a release clears it, so an
  // unreachable first server does not spoil the check.
  std::optional<error> remembered;
  std::optional<release> found;
  json raw;
  for (const auto& endpoint : config_.endpoints) {
    auto url = parse_url(fill_endpoint(endpoint, values));
    if (!url) return std::unexpected(url.error());
    auto response = http_get({url->text, headers, settings->timeout, settings->proxy}, tls_);
    if (!response) {
      remembered = response.error();
      continue;
    }
    // 204 means no update and ends the check at once; the remaining endpoints are not asked.
    if (response->status == 204) return nullptr;
    // Other statuses outside 2xx move on without being remembered. If no endpoint leaves an error
    // behind, the general message after the loop is used.
    if (response->status < 200 || response->status > 299) continue;
    std::string message;
    json answer = parse_json(response->body, message);
    // A body that is not JSON ends the whole check, whereas JSON that is no valid release lets the
    // next endpoint try.
    if (answer.is_discarded()) return fail(message);
    auto read = read_release(answer);
    if (!read) {
      remembered = read.error();
      continue;
    }
    found = std::move(*read);
    raw = std::move(answer);
    remembered.reset();
    break;
  }
  if (remembered) return std::unexpected(*remembered);
  if (!found) return fail("Could not fetch a valid release JSON from the remote");

  auto order = compare(found->version, current_);
  // With 2.0.0 running and 1.9.0 offered, the order is negative: an update only if downgrades are
  // allowed. Equal versions are not an update in either case.
  bool update = allow_downgrades->value_or(false) ? order != 0 : order > 0;
  const std::optional<std::string> asked = *target ? std::optional<std::string>(**target) : std::nullopt;
  // Selection comes before the test of `update`, so a release without a download for this platform
  // is an error even when it is not newer.
  auto selected = select_download(*found, platform_keys(here_, asked), asked.has_value());
  if (!selected) return std::unexpected(selected.error());
  if (!update) return nullptr;

  // Stores the page's headers without the defaults, so that fetch can add an accept header of its
  // own.
  std::uint64_t rid = keep_update(
      page, {selected->url, selected->signature, settings->headers, settings->timeout, settings->proxy});
  return json{{"rid", rid},
              {"currentVersion", current_.to_string()},
              {"version", found->version.to_string()},
              {"date", found->pub_date ? json(found->pub_date->to_string()) : json(nullptr)},
              {"body", found->notes ? json(*found->notes) : json(nullptr)},
              {"rawJson", std::move(raw)}};
}

// Returns the bytes only after their signature has been verified; both download commands rely on
// this, and install does no signature check of its own.
std::expected<std::string, error> updater::fetch(const command_args& args, const std::string& page,
                                                 const event_sink& on_event) {
  auto rid = args.whole_number("rid");
  if (!rid) return std::unexpected(rid.error());
  auto update = find_update(page, *rid);
  if (!update) return std::unexpected(update.error());
  auto settings = read_settings(args, false);
  if (!settings) return std::unexpected(settings.error());

  // The check's headers go along, except its accept header, which asked for the release record.
  header_list carried = update->headers;
  std::erase_if(carried, [](const auto& h) { return same_header_name(h.first, "accept"); });
  // A header or timeout given now replaces the one from the check; the proxy always comes from the
  // check.
  http_request request{
      update->url,
      with_defaults(merge(std::move(carried), settings->headers), "application/octet-stream", current_),
      settings->timeout ? settings->timeout : update->timeout, update->proxy};
  std::string bytes;
  bool started = false;
  bool oversized = false;
  // Called with each piece of the body; returning false gives up the transfer. The flags outside
  // the lambda tell the code after http_get why it stopped.
  auto receive = [&](const http_response& head, std::string_view piece) {
    // The body of a failed answer is read but not kept, and sends no events; the status is
    // reported after the transfer.
    if (head.status < 200 || head.status > 299) return true;
    if (!started) {
      auto length = find_header(head.headers, "content-length");
      auto size = length ? parse_content_length(*length) : std::nullopt;
      // A declared length over the limit ends the transfer before any byte is stored or "Started"
      // is sent.
      if (size && *size > max_update_bytes) {
        oversized = true;
        return false;
      }
      // Stays null when the length is absent or cannot be parsed, so the page has to cope with an
      // unknown total.
      json content_length = nullptr;
      if (size) content_length = *size;
      on_event({{"event", "Started"}, {"data", {{"contentLength", std::move(content_length)}}}});
      started = true;
    }
    // Counts the real bytes too, as the declared length may be absent or too small.
    if (bytes.size() + piece.size() > max_update_bytes) {
      oversized = true;
      return false;
    }
    on_event({{"event", "Progress"}, {"data", {{"chunkLength", piece.size()}}}});
    bytes.append(piece);
    return true;
  };
  auto response = http_get(request, tls_, receive);
  // Tested before the response, so the size limit is reported rather than the error of a transfer
  // cut short.
  if (oversized) return fail(too_large);
  if (!response) return std::unexpected(response.error());
  if (response->status < 200 || response->status > 299) {
    std::string status = std::to_string(response->status);
    if (!response->reason.empty()) status += " " + response->reason;
    return fail("Download request failed with status: " + status);
  }
  // Marks the end of the transfer only: verification follows and can still fail the command.
  on_event({{"event", "Finished"}});

  if (auto verified = verify_minisign(bytes, config_.pubkey, update->signature); !verified)
    return std::unexpected(verified.error());
  return bytes;
}

std::expected<json, error> updater::download(const json& args, const std::string& page,
                                             const event_sink& on_event) {
  auto bytes = fetch(command_args(args, "download"), page, on_event);
  if (!bytes) return std::unexpected(bytes.error());
  std::lock_guard lock(mutex_);
  // Updates and downloads draw from the same counter, so an id of one kind is never valid as the
  // other.
  std::uint64_t id = next_id_++;
  downloads_[page].emplace(id, std::move(*bytes));
  return id;
}

std::expected<json, error> updater::install(const json& given, const std::string& page) {
  const command_args args(given, "install");
  auto update_rid = args.whole_number("updateRid");
  if (!update_rid) return std::unexpected(update_rid.error());
  auto bytes_rid = args.whole_number("bytesRid");
  if (!bytes_rid) return std::unexpected(bytes_rid.error());
  // Only the update's existence for this page is checked; what gets installed is decided by the
  // download id alone.
  if (auto update = find_update(page, *update_rid); !update) return std::unexpected(update.error());
  std::string bytes;
  {
    std::lock_guard lock(mutex_);
    auto page_downloads = downloads_.find(page);
    if (page_downloads == downloads_.end() || !page_downloads->second.contains(*bytes_rid))
      return fail("unknown download id " + std::to_string(*bytes_rid));
    // Copied, not moved, so the download stays available for another attempt if installing fails.
    // The block ends the lock before the installer is handled.
    bytes = page_downloads->second.at(*bytes_rid);
  }
  auto installer = select_installer(std::move(bytes));
  if (!installer) return std::unexpected(installer.error());
  // hand_over's result is returned as the error, so this method has no successful answer: a page
  // that hears back learns why the installation did not go ahead.
  return std::unexpected(hand_over(*installer, config_));
}

std::expected<json, error> updater::download_and_install(const json& args, const std::string& page,
                                                         const event_sink& on_event) {
  auto bytes = fetch(command_args(args, "download_and_install"), page, on_event);
  if (!bytes) return std::unexpected(bytes.error());
  auto installer = select_installer(std::move(*bytes));
  if (!installer) return std::unexpected(installer.error());
  return std::unexpected(hand_over(*installer, config_));
}

// Drops the records of a closed page, including downloaded bytes, which would otherwise stay in
// memory as long as the updater.
void updater::forget_page(const std::string& page) {
  std::lock_guard lock(mutex_);
  updates_.erase(page);
  downloads_.erase(page);
}

// Returns a copy, so the caller can go on using the update after the lock is released, even if the
// page is forgotten meanwhile.
std::expected<updater::pending_update, error> updater::find_update(const std::string& page,
                                                                   std::uint64_t rid) const {
  std::lock_guard lock(mutex_);
  auto page_updates = updates_.find(page);
  if (page_updates == updates_.end() || !page_updates->second.contains(rid))
    return fail("unknown update id " + std::to_string(rid));
  return page_updates->second.at(rid);
}

std::uint64_t updater::keep_update(const std::string& page, pending_update update) {
  std::lock_guard lock(mutex_);
  std::uint64_t id = next_id_++;
  updates_[page].emplace(id, std::move(update));
  return id;
}

} // namespace zarim::shell::updater
