#pragma once

#include "shell/dispatch.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace zarim::shell {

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
// Without byte arguments the body is the bytes payload. With them the body holds each named
// argument's bytes, in the order named, and then the JSON text of the other arguments (an
// object); the call's arguments are that object with each byte argument added as bytes. A body
// that does not match its headers gives arguments that are not JSON.
ipc_message raw_call_message(raw_call_headers headers, std::vector<std::uint8_t> body);

} // namespace zarim::shell
