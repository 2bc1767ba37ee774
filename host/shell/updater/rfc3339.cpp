/*
 * Converts between RFC 3339 text and a date_time that keeps the written offset instead of shifting
 * the time to UTC. Parsing first matches the fixed 19-character date and time by position, then
 * checks the ranges, and then walks the variable tail of fraction and offset with a running index.
 * Writing yields a normalised form, so the text can differ from what was parsed.
 */
#include "shell/updater/rfc3339.hpp"

#include "shell/updater/failure.hpp"
#include <cstdio>

namespace zarim::shell::updater {
namespace {

constexpr const char* month_names[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// `month` must already be within 1 to 12, as it indexes the table.
int days_in_month(int year, int month) {
  constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap(year) ? 29 : days[month - 1];
}

// Reads the fixed-width digits at `text[at..at+width)`.
bool digits(std::string_view text, std::size_t at, std::size_t width, int& out) {
  // The length test lets callers probe any position of a short text. `out` may hold a partial
  // value when the result is false.
  if (at + width > text.size()) return false;
  out = 0;
  for (std::size_t i = at; i < at + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

bool is_char(std::string_view text, std::size_t at, std::string_view allowed) {
  return at < text.size() && allowed.find(text[at]) != std::string_view::npos;
}

} // namespace

std::string date_time::to_string() const {
  char buf[64];
  int n =
      std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  std::string out(buf, static_cast<std::size_t>(n));
  if (nanosecond != 0) {
    std::snprintf(buf, sizeof buf, ".%09u", nanosecond);
    std::string frac(buf);
    // 5,000,000 ns prints as ".005000000" and is cut to ".005". The test for zero above matters:
    // an all-zero fraction would be cut to a lone ".".
    frac.erase(frac.find_last_not_of('0') + 1);
    out += frac;
  }
  if (offset_minutes == 0) return out + "Z";
  int abs = offset_minutes < 0 ? -offset_minutes : offset_minutes;
  // The sign is taken from the whole offset because the hours can be zero: -30 gives "-00:30", and
  // -330 gives "-05:30".
  n = std::snprintf(buf, sizeof buf, "%c%02d:%02d", offset_minutes < 0 ? '-' : '+', abs / 60, abs % 60);
  return out + std::string(buf, static_cast<std::size_t>(n));
}

std::expected<date_time, error> parse_rfc3339(std::string_view text) {
  date_time t;
  if (!digits(text, 0, 4, t.year) || !is_char(text, 4, "-") || !digits(text, 5, 2, t.month) ||
      !is_char(text, 7, "-") || !digits(text, 8, 2, t.day) || !is_char(text, 10, "Tt") ||
      !digits(text, 11, 2, t.hour) || !is_char(text, 13, ":") || !digits(text, 14, 2, t.minute) ||
      !is_char(text, 16, ":") || !digits(text, 17, 2, t.second))
    return fail("the text is not an RFC 3339 date-time (YYYY-MM-DDTHH:MM:SS followed by an offset)");
  // The month is checked before the day, since both days_in_month and month_names are indexed with
  // it.
  if (t.month < 1 || t.month > 12) return fail("the month " + std::to_string(t.month) + " is out of range");
  if (t.day < 1 || t.day > days_in_month(t.year, t.month))
    return fail("the day " + std::to_string(t.day) + " does not exist in " + month_names[t.month - 1] + " " +
                std::to_string(t.year));
  if (t.hour > 23) return fail("the hour " + std::to_string(t.hour) + " is out of range");
  if (t.minute > 59) return fail("the minute " + std::to_string(t.minute) + " is out of range");
  if (t.second > 59) return fail("the second " + std::to_string(t.second) + " is out of range");

  std::size_t at = 19;
  if (is_char(text, at, ".")) {
    std::size_t start = ++at;
    // Weight of the first fraction digit in nanoseconds: ".25" adds 2 * 100,000,000 and 5 *
    // 10,000,000. After nine digits the weight is 0, so further digits are consumed but cut off,
    // not rounded.
    std::uint64_t scale = 100'000'000;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      t.nanosecond += static_cast<std::uint32_t>((text[at] - '0') * scale);
      scale /= 10;
      ++at;
    }
    if (at == start) return fail("the fraction of a second has no digits");
  }
  if (is_char(text, at, "Zz")) {
    ++at;
  } else if (is_char(text, at, "+-")) {
    int hours = 0, minutes = 0;
    if (!digits(text, at + 1, 2, hours) || !is_char(text, at + 3, ":") || !digits(text, at + 4, 2, minutes))
      return fail("the offset from UTC is malformed");
    if (hours > 23 || minutes > 59) return fail("the offset from UTC is out of range");
    // The sign covers hours and minutes together: "-05:30" gives -330. "-00:00" gives 0 and is
    // later written as "Z".
    t.offset_minutes = (text[at] == '-' ? -1 : 1) * (hours * 60 + minutes);
    at += 6;
  } else {
    return fail("the offset from UTC is missing");
  }
  if (at != text.size()) return fail("unexpected trailing characters");
  return t;
}

} // namespace zarim::shell::updater
