/*
 * Turns the headers and body of a raw request into an ipc_message and carries its reply back
 * through a responder. The size helpers judge the announced length, raw_call_message builds the
 * payload, and release_after_call trims the heap after a large body. A byte-argument list or body
 * that doesn't fit yields a discarded JSON value as the payload instead of an error. Replies go
 * through post, so the answer's state changes only inside posted jobs.
 */
#include "shell/raw_call.hpp"

#include "shell/protocol.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace zarim::shell {
namespace {

// One raw call's answer, finished once.
struct raw_answer {
  std::function<void(std::optional<std::string>)> finish;
  bool finished = false;

  void done(std::string text) {
    // The flag is set before finish runs, so the abandon that follows when the last owner goes
    // does nothing.
    if (std::exchange(finished, true)) return;
    finish(std::move(text));
  }

  // Dropped unanswered: the call is answered with nothing.
  void abandon() {
    if (std::exchange(finished, true)) return;
    finish(std::nullopt);
  }
};

struct byte_argument {
  std::string name;
  std::size_t length;
};

// Splits at commas and each item at its last "=": "a=3,b=5" gives a with 3 and b with 5. One item
// without a name or a wholly decimal length voids the list; an empty text gives an empty list,
// which the caller must reject.
std::optional<std::vector<byte_argument>> byte_arguments_of(std::string_view list) {
  std::vector<byte_argument> out;
  while (!list.empty()) {
    const std::size_t end = std::min(list.find(','), list.size());
    const std::string_view item = list.substr(0, end);
    list.remove_prefix(std::min(end + 1, list.size()));
    const std::size_t equals = item.rfind('=');
    if (equals == std::string_view::npos || equals == 0 || equals + 1 == item.size()) return std::nullopt;
    const std::string_view digits = item.substr(equals + 1);
    std::size_t length = 0;
    auto [stop, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
    if (failed != std::errc() || stop != digits.data() + digits.size()) return std::nullopt;
    out.push_back({percent_decode_lossy(item.substr(0, equals)), length});
  }
  return out;
}

// The size a header announces; nothing when it is missing or not a decimal number of bytes, and
// the largest size for a number past the size type.
std::optional<std::size_t> announced_size(std::string_view header) {
  std::size_t size = 0;
  auto [stop, failed] = std::from_chars(header.data(), header.data() + header.size(), size);
  // from_chars moves past all the digits even on overflow, so this check can come first: trailing
  // junk gives nothing, while an all-digit number that is too large goes on to become SIZE_MAX.
  if (header.empty() || stop != header.data() + header.size()) return std::nullopt;
  if (failed == std::errc::result_out_of_range) return SIZE_MAX;
  if (failed != std::errc()) return std::nullopt;
  return size;
}

// A call larger than this gives its memory back once done.
constexpr std::size_t large_call = 16U << 20U;

} // namespace

std::size_t raw_body_size_hint(std::string_view header) {
  const std::optional<std::size_t> size = announced_size(header);
  // A number past the size type hints 0, so no room is set aside for it, though
  // raw_body_announced_too_large still reports it.
  return size && *size != SIZE_MAX ? std::min(*size, raw_body_limit) : 0;
}

bool raw_body_announced_too_large(std::string_view header) {
  const std::optional<std::size_t> size = announced_size(header);
  return size && *size > raw_body_limit;
}

void release_after_call(std::size_t body_size) {
#ifdef __GLIBC__
  if (body_size >= large_call) malloc_trim(0);
#else
  (void)body_size;
#endif
}

ipc_message raw_call_message(raw_call_headers headers, std::string body) {
  ipc_message call{std::move(headers.key), std::move(headers.command), nlohmann::json()};
  if (headers.body == "json")
    call.payload = json_text{std::move(body)};
  else
    call.payload = raw_payload{std::move(body)};
  return call;
}

ipc_message raw_call_message(raw_call_headers headers, std::vector<std::uint8_t> body) {
  ipc_message call{std::move(headers.key), std::move(headers.command), nlohmann::json()};
  const nlohmann::json not_json(nlohmann::json::value_t::discarded);
  const auto parts = byte_arguments_of(headers.byte_arguments);
  std::size_t bytes_end = 0;
  const bool fits =
      parts && !parts->empty() && std::all_of(parts->begin(), parts->end(), [&](const byte_argument& part) {
        // bytes_end never passes body.size(), so neither the subtraction nor the sum can wrap: in
        // a body of 10 bytes, lengths 4 and 7 fail because 7 > 6.
        if (part.length > body.size() - bytes_end) return false;
        bytes_end += part.length;
        return true;
      });
  if (!fits) {
    call.payload = not_json;
    return call;
  }
  // Must run before the body is cut below, since the JSON text follows the last byte argument. Bad
  // JSON gives a discarded value, which is not an object, rather than an exception.
  auto args = nlohmann::json::parse(body.begin() + static_cast<std::ptrdiff_t>(bytes_end), body.end(),
                                    nullptr, false);
  if (!args.is_object()) {
    call.payload = not_json;
    return call;
  }
  // From the last argument back each takes the end of the body; the first keeps its buffer.
  body.resize(bytes_end);
  // The list is not empty here, so size() - 1 can't wrap. With lengths 3, 5 and 2, the last takes
  // bytes 8 to 10, the second 3 to 8, and the first 3 bytes remain. When a name repeats, the first
  // one listed wins because it is stored last.
  for (std::size_t i = parts->size() - 1; i > 0; --i) {
    const auto start = static_cast<std::ptrdiff_t>(body.size() - (*parts)[i].length);
    args[(*parts)[i].name] =
        nlohmann::json::binary(std::vector<std::uint8_t>(body.begin() + start, body.end()));
    body.resize(static_cast<std::size_t>(start));
  }
  args[parts->front().name] = nlohmann::json::binary(std::move(body));
  call.payload = std::move(args);
  return call;
}

invoke_responder raw_call_responder(std::function<void(std::function<void()>)> post,
                                    std::function<void(std::optional<std::string> text)> finish) {
  // Whoever drops the last owner, the answer is finished, and let go of, on the main thread.
  std::shared_ptr<raw_answer> answer(new raw_answer{std::move(finish)}, [post](raw_answer* unowned) {
    post([unowned] {
      // Taking ownership inside the job destroys the answer, and what finish holds, there, even
      // when done has already run.
      const std::unique_ptr<raw_answer> owned(unowned);
      owned->abandon();
    });
  });
  return invoke_responder{[answer, post = std::move(post)](bool ok, const nlohmann::json& value) {
    // The reply text is built on the calling thread; the job's copy of answer keeps it alive until
    // done has run.
    post([answer, text = reply_text(ok, value)] { answer->done(text); });
  }};
}

} // namespace zarim::shell
