/*
 * Reads, prints and orders semantic versions. parse_semver cuts the text at its separators and
 * hands the pieces to read_number and read_identifiers, whose first error ends the parse and is
 * returned. compare walks the fields from most to least significant and shares one identifier
 * ordering between the pre-release and build parts. That ordering relies on the parser having
 * refused leading zeros in numeric pre-release identifiers.
 */
#include "shell/semver.hpp"

#include <algorithm>
#include <charconv>

namespace zarim::shell {
namespace {

std::unexpected<error> fail(std::string_view message) { return std::unexpected(error{std::string(message)}); }

bool all_digits(std::string_view s) {
  return !s.empty() && std::ranges::all_of(s, [](char c) { return c >= '0' && c <= '9'; });
}

bool identifier_chars(std::string_view s) {
  return !s.empty() && std::ranges::all_of(s, [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
}

// Accepts "0" but not "01" or an empty part. With the digits checked first, from_chars can fail
// only by overflow, as it does for 18446744073709551616.
std::expected<std::uint64_t, error> read_number(std::string_view part, std::string_view what) {
  if (!all_digits(part)) return fail("invalid " + std::string(what) + " version number");
  if (part.size() > 1 && part[0] == '0')
    return fail("invalid leading zero in " + std::string(what) + " version number");
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  if (ec != std::errc{} || end != part.data() + part.size())
    return fail("value of " + std::string(what) + " version number exceeds u64::MAX");
  return value;
}

std::expected<std::vector<std::string>, error> read_identifiers(std::string_view text, bool pre) {
  std::vector<std::string> out;
  const std::string what = pre ? "pre-release" : "build metadata";
  // Ends only after a segment with no dot behind it, so an empty text or a trailing dot still
  // yields an empty segment and fails: "1.2.3-" and "1.2.3-rc." are both refused.
  for (std::size_t start = 0;;) {
    std::size_t dot = text.find('.', start);
    std::string_view id = text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
    if (id.empty()) return fail("empty identifier segment in " + what);
    if (!identifier_chars(id)) return fail("unexpected character in " + what);
    // Only wholly numeric pre-release identifiers are held to this: "01" fails while "0a" passes,
    // and build metadata may contain "01".
    if (pre && all_digits(id) && id.size() > 1 && id[0] == '0')
      return fail("invalid leading zero in pre-release identifier");
    out.emplace_back(id);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return out;
}

// Identifier lists ordered as SemVer orders pre-release parts: numeric identifiers numerically and
// below alphanumeric ones, a shorter list first when it is a prefix of the other.
std::strong_ordering compare_identifiers(const std::vector<std::string>& a,
                                         const std::vector<std::string>& b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    bool an = all_digits(a[i]), bn = all_digits(b[i]);
    if (an && bn) {
      // Without leading zeros the longer number is the larger, so "9" sorts before "10", and
      // numbers of equal length compare as text. Nothing is converted, so a number of any length
      // is ordered without overflow.
      if (auto c = a[i].size() <=> b[i].size(); c != 0) return c;
      if (auto c = a[i].compare(b[i]) <=> 0; c != 0) return c;
    } else if (an != bn) {
      return an ? std::strong_ordering::less : std::strong_ordering::greater;
    } else if (auto c = a[i].compare(b[i]) <=> 0; c != 0) {
      return c;
    }
  }
  // All shared positions are equal here, so "rc" sorts before "rc.1", and an empty list before any
  // other.
  return a.size() <=> b.size();
}

} // namespace

std::string semver::to_string() const {
  std::string out = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  // The lead character goes before the first identifier and dots before the rest; an empty list
  // adds nothing, not even the lead.
  auto join = [&](char lead, const std::vector<std::string>& ids) {
    for (std::size_t i = 0; i < ids.size(); ++i)
      out += (i == 0 ? lead : '.') + ids[i];
  };
  join('-', pre);
  join('+', build);
  return out;
}

std::expected<semver, error> parse_semver(std::string_view text) {
  if (text.empty()) return fail("empty string, expected a semver version");
  semver v;
  // The plus is looked for before the dash because build metadata may contain dashes: "1.0.0+a-b"
  // has build "a-b" and no pre-release part.
  std::size_t plus = text.find('+');
  std::string_view core_pre = text.substr(0, plus);
  if (plus != std::string_view::npos) {
    auto build = read_identifiers(text.substr(plus + 1), false);
    if (!build) return std::unexpected(build.error());
    v.build = std::move(*build);
  }
  // Only the first dash separates, so "1.0.0-x-y" has the single pre-release identifier "x-y".
  std::size_t dash = core_pre.find('-');
  std::string_view core = core_pre.substr(0, dash);
  if (dash != std::string_view::npos) {
    auto pre = read_identifiers(core_pre.substr(dash + 1), true);
    if (!pre) return std::unexpected(pre.error());
    v.pre = std::move(*pre);
  }
  std::size_t d1 = core.find('.');
  std::size_t d2 = d1 == core.npos ? core.npos : core.find('.', d1 + 1);
  if (d2 == core.npos || core.find('.', d2 + 1) != core.npos)
    return fail("expected a version of the form major.minor.patch");
  auto major = read_number(core.substr(0, d1), "major");
  // A failed result is passed along instead of reading the next part, so the check on patch covers
  // all three and reports the leftmost error.
  auto minor = major ? read_number(core.substr(d1 + 1, d2 - d1 - 1), "minor") : major;
  auto patch = minor ? read_number(core.substr(d2 + 1), "patch") : minor;
  if (!patch) return std::unexpected(patch.error());
  v.major = *major;
  v.minor = *minor;
  v.patch = *patch;
  return v;
}

std::strong_ordering compare(const semver& a, const semver& b) {
  if (auto c = a.major <=> b.major; c != 0) return c;
  if (auto c = a.minor <=> b.minor; c != 0) return c;
  if (auto c = a.patch <=> b.patch; c != 0) return c;
  // A version with a pre-release part comes before its release: 1.0.0-rc.1 sorts below 1.0.0.
  if (a.pre.empty() != b.pre.empty())
    return a.pre.empty() ? std::strong_ordering::greater : std::strong_ordering::less;
  if (auto c = compare_identifiers(a.pre, b.pre); c != 0) return c;
  // Since build parts break the tie, the result is equal only when every field matches, in
  // agreement with operator==.
  return compare_identifiers(a.build, b.build);
}

} // namespace zarim::shell
