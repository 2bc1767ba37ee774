#include "shell/download_names.hpp"

#include "shell/text.hpp"
#include "shell/utf.hpp"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <set>
#include <system_error>

namespace zarim::shell {
namespace {

constexpr std::size_t longest_name = 180;
constexpr int last_number = 199;

// Characters no file name of any system may hold: controls and those Windows reserves.
bool reserved(char32_t c) {
  return c < 0x20 || std::u32string_view(U"<>:\"|?*").find(c) != std::u32string_view::npos;
}

// Controls that change how a name reads without being seen: bidirectional embeddings, overrides
// and isolates (U+202E makes "txt.exe" read as "exe.txt"), zero-width characters and the
// byte-order mark.
bool invisible(char32_t c) {
  return c == 0x061C || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

bool blank(char32_t c) {
  return c == ' ' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

bool device_name(std::u32string_view name) {
  std::u32string_view stem = name.substr(0, name.find(U'.'));
  while (!stem.empty() && stem.back() == U' ')
    stem.remove_suffix(1);
  std::u32string lower;
  for (char32_t c : stem)
    lower += c < 0x80 ? static_cast<char32_t>(std::tolower(static_cast<int>(c))) : c;
  if (lower == U"con" || lower == U"prn" || lower == U"aux" || lower == U"nul" || lower == U"conin$" ||
      lower == U"conout$")
    return true;
  const char32_t port = lower.size() == 4 ? lower[3] : 0;
  return (lower.starts_with(U"com") || lower.starts_with(U"lpt")) &&
         ((port >= U'0' && port <= U'9') || port == 0xB9 || port == 0xB2 || port == 0xB3);
}

std::size_t units_of(char32_t c) { return c > 0xFFFF ? 2 : 1; }

std::size_t units_of(std::u32string_view text) {
  std::size_t units = 0;
  for (char32_t c : text)
    units += units_of(c);
  return units;
}

// The longest start of `text` in whole characters that fits in `units` UTF-16 units, as the pages
// count.
std::u32string cut_to_units(std::u32string_view text, std::size_t units) {
  std::size_t used = 0, at = 0;
  for (; at < text.size() && used + units_of(text[at]) <= units; ++at)
    used += units_of(text[at]);
  return std::u32string(text.substr(0, at));
}

void drop_trailing_dots_and_spaces(std::u32string& text) {
  while (!text.empty() && (text.back() == U'.' || text.back() == U' '))
    text.pop_back();
}

// The name cut to the longest a name may be: the stem is cut and the extension kept, where a stem
// is left.
std::u32string cut_to_limit(std::u32string_view name) {
  if (units_of(name) <= longest_name) return std::u32string(name);
  const std::size_t dot = name.rfind(U'.');
  if (dot != std::u32string_view::npos && dot > 0) {
    const std::u32string_view extension = name.substr(dot);
    const std::size_t extension_units = units_of(extension);
    if (extension_units < longest_name) {
      std::u32string stem = cut_to_units(name.substr(0, dot), longest_name - extension_units);
      drop_trailing_dots_and_spaces(stem);
      if (!stem.empty()) return stem.append(extension);
    }
  }
  return cut_to_units(name, longest_name);
}

// The paths handed to downloads that have not ended yet: the file of one may not exist before its
// first bytes arrive.
struct claims {
  std::mutex mutex;
  std::set<std::filesystem::path> paths; // guarded by mutex
};

claims& download_claims() {
  static claims all;
  return all;
}

} // namespace

std::string clean_file_name(std::string_view name) {
  const std::u32string given = to_code_points(name).value_or(std::u32string());
  std::u32string_view base(given);
  if (const std::size_t slash = base.find_last_of(U"/\\"); slash != std::u32string_view::npos)
    base.remove_prefix(slash + 1);
  std::u32string kept;
  for (char32_t c : base)
    if (!reserved(c) && !invisible(c)) kept += c;
  kept.erase(0, std::min(kept.find_first_not_of(U'.'), kept.size()));
  while (!kept.empty() && blank(kept.front()))
    kept.erase(0, 1);
  while (!kept.empty() && blank(kept.back()))
    kept.pop_back();
  kept = cut_to_limit(kept);
  drop_trailing_dots_and_spaces(kept);
  if (kept.empty()) return "download";
  std::string clean = device_name(kept) ? "_" : "";
  for (char32_t c : kept)
    append_utf8(clean, c);
  return clean;
}

bool windows_device_name(std::string_view name) {
  return device_name(to_code_points(name).value_or(std::u32string()));
}

std::string numbered_file_name(std::string_view name, int n) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return concat(name, " (", n, ")");
  return concat(name.substr(0, dot), " (", n, ")", name.substr(dot));
}

std::expected<std::filesystem::path, error> download_path(const std::filesystem::path& folder,
                                                          std::string_view suggested) {
  std::error_code made;
  if (!std::filesystem::create_directories(folder, made) && !std::filesystem::is_directory(folder, made))
    return std::unexpected(error{concat("the Downloads folder could not be made: ", path_utf8(folder))});
  const std::string clean = clean_file_name(suggested);
  auto& [mutex, claimed] = download_claims();
  std::lock_guard lock(mutex);
  for (int n = 1; n <= last_number; ++n) {
    std::filesystem::path candidate = folder / utf8_path(n == 1 ? clean : numbered_file_name(clean, n));
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)) &&
        claimed.insert(candidate).second)
      return candidate;
  }
  return std::unexpected(
      error{concat("Downloads already holds ", clean, " and ", last_number - 1, " numbered copies of it")});
}

void release_download_path(const std::filesystem::path& path) {
  auto& [mutex, claimed] = download_claims();
  std::lock_guard lock(mutex);
  claimed.erase(path);
}

std::string download_notice(const std::filesystem::path& saved) {
  return concat(path_utf8(saved.filename()), " saved to Downloads");
}

} // namespace zarim::shell
