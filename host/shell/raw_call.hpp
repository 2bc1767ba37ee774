#pragma once

#include "shell/dispatch.hpp"

#include <cstddef>
#include <cstdint>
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

// The body size a raw call's headers announce, as a number of bytes to read at once: 0 when the
// header is missing or not a decimal number, and never more than a limit, since the page chose it.
std::size_t raw_body_size_hint(std::string_view header);

// Reads a body through `read(buffer, room)`, which gives how many bytes it put at `buffer` (at
// most `room`), 0 at the end, or nothing when reading failed. Text takes the `expected` size
// straight into its own buffer, unfilled, so that a large body is copied once; bytes are reserved
// that size. The rest, and every body of no expected size, follows in pieces.
template <class Body, class Read> std::optional<Body> read_body(std::size_t expected, Read read) {
  Body body;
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
    if (failed) return std::nullopt;
  } else {
    body.reserve(expected);
  }
  typename Body::value_type piece[64 * 1024];
  for (;;) {
    const std::optional<std::size_t> n = read(reinterpret_cast<char*>(piece), sizeof piece);
    if (!n) return std::nullopt;
    if (*n == 0) return body;
    body.insert(body.end(), piece, piece + *n);
  }
}

// The call of a raw request whose body `read` gives (as `read_body` reads it), of about
// `expected` bytes; nothing when the body could not be read.
template <class Read>
std::optional<ipc_message> raw_call_from_body(raw_call_headers headers, std::size_t expected, Read read) {
  if (headers.body == "json" || headers.byte_arguments.empty()) {
    std::optional<std::string> body = read_body<std::string>(expected, read);
    if (!body) return std::nullopt;
    return raw_call_message(std::move(headers), std::move(*body));
  }
  std::optional<std::vector<std::uint8_t>> body = read_body<std::vector<std::uint8_t>>(expected, read);
  if (!body) return std::nullopt;
  return raw_call_message(std::move(headers), std::move(*body));
}

} // namespace zarim::shell
