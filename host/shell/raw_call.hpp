#pragma once

#include "shell/dispatch.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace zarim::shell {

// The answer channel of one raw call: `finish` runs once, on the main thread (by `post`, which
// runs a job there on a later turn), with the reply's text when the call is answered, or with
// nothing when the last copy of the responder goes unanswered, on whatever thread that happens.
// What `finish` holds is released on the main thread too.
invoke_responder raw_call_responder(std::function<void(std::function<void()>)> post,
                                    std::function<void(std::optional<std::string> text)> finish);

// What the headers of a raw call say, as the bridge sends them (the window they name is the
// backend's to check).
struct raw_call_headers {
  std::string key;
  std::string command;
  /// "name=length" pairs joined by commas, names percent-encoded: the arguments whose bytes the
  /// body carries. Empty when the whole body is the call's bytes payload.
  std::string byte_arguments;
  /// "json" when the body is the arguments' JSON text, sent this way for its size.
  std::string body;
};

// The call a raw request carries. A "json" body is the arguments' text, read as a message's.
// Without byte arguments the body is the bytes payload; these two come as text.
ipc_message raw_call_message(raw_call_headers headers, std::string body);

// The call a raw request that names byte arguments carries. The body holds each named argument's
// bytes, in the order named, and then the JSON text of the other arguments (an object); the
// call's arguments are that object with each byte argument added as bytes, the first in the
// body's own buffer. A body that does not match its headers gives arguments that are not JSON.
ipc_message raw_call_message(raw_call_headers headers, std::vector<std::uint8_t> body);

// The largest body a raw call may carry, beyond what any command takes (a file the page saves
// is the largest), and what the page is answered when it sends more.
inline constexpr std::size_t raw_body_limit = 256U << 20U;
inline constexpr std::string_view raw_body_too_large =
    "That call carries more than 256 MiB, more than any command takes";

// Why a raw call's body gave no call: it could not be read, or it is over the limit.
enum class raw_body_failure { unreadable, too_large };

// The body size a raw call's headers announce, as a number of bytes to read at once: 0 when the
// header is missing or not a decimal number, and never more than the limit, since the page chose
// it.
std::size_t raw_body_size_hint(std::string_view header);

// Whether the headers announce a body over the limit, so that it is refused before it is read.
bool raw_body_announced_too_large(std::string_view header);

// Gives the memory of a large call back to the system once it is done with (the allocator keeps
// freed memory otherwise); nothing for a small one.
void release_after_call(std::size_t body_size);

// Reads a body through `read(buffer, room)`, which gives how many bytes it put at `buffer` (at
// most `room`), 0 at the end, or nothing when reading failed. Text takes the `expected` size
// straight into its own buffer, unfilled, so that a large body is copied once; bytes are reserved
// that size. The rest, and every body of no expected size, follows in pieces. A body that grows
// past the limit stops being read there.
template <class Body, class Read>
std::expected<Body, raw_body_failure> read_body(std::size_t expected, Read read) {
  Body body;
  expected = std::min(expected, raw_body_limit);
  if constexpr (std::is_same_v<Body, std::string>) {
    bool failed = false;
    body.resize_and_overwrite(expected, [&](char* data, std::size_t size) {
      std::size_t filled = 0;
      while (filled < size) {
        const std::optional<std::size_t> n = read(data + filled, size - filled);
        failed = !n;
        if (!n || *n == 0) break;
        filled += *n;
      }
      return filled;
    });
    if (failed) return std::unexpected(raw_body_failure::unreadable);
  } else {
    body.reserve(expected);
  }
  typename Body::value_type piece[64 * 1024];
  for (;;) {
    const std::optional<std::size_t> n = read(reinterpret_cast<char*>(piece), sizeof piece);
    if (!n) return std::unexpected(raw_body_failure::unreadable);
    if (*n == 0) return body;
    if (*n > raw_body_limit - body.size()) return std::unexpected(raw_body_failure::too_large);
    body.insert(body.end(), piece, piece + *n);
  }
}

// The call of a raw request whose body `read` gives (as `read_body` reads it), of about
// `expected` bytes; why there is none when the body could not be read or is over the limit.
template <class Read>
std::expected<ipc_message, raw_body_failure> raw_call_from_body(raw_call_headers headers,
                                                                std::size_t expected, Read read) {
  if (headers.body == "json" || headers.byte_arguments.empty()) {
    auto body = read_body<std::string>(expected, read);
    if (!body) return std::unexpected(body.error());
    return raw_call_message(std::move(headers), std::move(*body));
  }
  auto body = read_body<std::vector<std::uint8_t>>(expected, read);
  if (!body) return std::unexpected(body.error());
  return raw_call_message(std::move(headers), std::move(*body));
}

} // namespace zarim::shell
