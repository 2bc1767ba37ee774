#include "shell/download_names.hpp"

#include "shell/text.hpp"
#include "shell/utf.hpp"

#include <algorithm>
#include <cctype>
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

// Names Windows keeps for devices, with or without an extension ("CON", "nul.txt").
bool device_name(std::u32string_view name) {
  std::string stem;
  for (char32_t c : name.substr(0, name.find(U'.')))
    stem += c < 0x80 ? static_cast<char>(std::tolower(static_cast<int>(c))) : '?';
  if (stem == "con" || stem == "prn" || stem == "aux" || stem == "nul") return true;
  return stem.size() == 4 && (stem.starts_with("com") || stem.starts_with("lpt")) && stem[3] >= '1' &&
         stem[3] <= '9';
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
  // Whole characters only; one outside the basic plane counts two units, as the pages count.
  std::size_t units = 0, at = 0;
  for (; at < kept.size(); ++at) {
    units += kept[at] > 0xFFFF ? 2 : 1;
    if (units > longest_name) break;
  }
  kept.resize(at);
  while (!kept.empty() && (kept.back() == U'.' || kept.back() == U' '))
    kept.pop_back();
  if (kept.empty()) return "download";
  std::string clean = device_name(kept) ? "_" : "";
  for (char32_t c : kept)
    append_utf8(clean, c);
  return clean;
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
  for (int n = 1; n <= last_number; ++n) {
    std::filesystem::path candidate = folder / utf8_path(n == 1 ? clean : numbered_file_name(clean, n));
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) return candidate;
  }
  return std::unexpected(
      error{concat("Downloads already holds ", clean, " and ", last_number - 1, " numbered copies of it")});
}

std::string download_notice(const std::filesystem::path& saved) {
  return concat(path_utf8(saved.filename()), " saved to Downloads");
}

} // namespace zarim::shell
