#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zarim::testing {

// Writes an entry straight into the platform credential store: `stored` is the raw secret
// (UTF-16LE blob on Windows, the item's bytes on Linux), bypassing every check.
void write_raw_entry(std::string_view key, std::span<const unsigned char> stored);

// The longest key, in bytes, the platform's store really keeps: the key limit, except under
// Wine, whose credential store files entries under registry keys of at most 255 characters.
std::size_t longest_storable_key();

// Stored bytes the store must refuse to read as text.
std::span<const unsigned char> undecodable_secret();

// Sets a variable of this process's environment, inherited by the children it starts.
void set_variable(const std::string& name, const std::string& value);

// Makes this process the new parent of its descendants' orphans, where the platform has that.
void adopt_orphans();

// Whether process `pid` (started by this process, or an adopted orphan) has ended, or ends
// within `timeout`.
bool process_ends_within(std::uint32_t pid, std::chrono::milliseconds timeout);

// Waits (a few seconds at most) until the connector `pid` has armed its watch of the parent:
// on Linux a parent that ends before that goes unnoticed, since only the parent's death signal
// tells.
void wait_until_connector_waits(std::uint32_t pid);

// The operating system's description of a missing program file.
std::string missing_program_text();

} // namespace zarim::testing
