#pragma once

#include "shell/error.hpp"

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace zarim::shell::updater {

// An RFC 3339 date-time as written, with its offset from UTC.
struct date_time {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  std::uint32_t nanosecond = 0;
  int offset_minutes = 0;

  // RFC 3339 text: a zero offset as "Z", fractions without trailing zeros.
  std::string to_string() const;
};

// Reads "YYYY-MM-DDTHH:MM:SS[.frac](Z|+HH:MM|-HH:MM)", checking the calendar (month lengths, leap
// years) and the ranges of every field.
std::expected<date_time, error> parse_rfc3339(std::string_view text);

} // namespace zarim::shell::updater
