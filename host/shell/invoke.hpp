#pragma once

#include "shell/error.hpp"

#include <nlohmann/json.hpp>

#include <exception>
#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace zarim::shell {

// Arguments of a page call: a JSON value (normally an object), or the raw bytes a page sent
// instead of JSON.
struct raw_payload {
  std::string bytes;
};
using invoke_payload = std::variant<nlohmann::json, raw_payload>;

// The JSON text of a value for a page. Texts that are not valid UTF-8 (a file name, a server's
// message) have each invalid sequence replaced by U+FFFD, so this never throws.
inline std::string page_json(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The text of one answer as the bridge script reads it: {"ok":…,"value"|"error":…}.
inline std::string reply_text(bool ok, const nlohmann::json& value) {
  return page_json(nlohmann::json{{"ok", ok}, {ok ? "value" : "error", value}});
}

// Answers one page call exactly once; later answers are ignored. Safe to move to another thread;
// the answer is delivered to the page on the main thread.
class invoke_responder {
public:
  using sink = std::function<void(bool ok, nlohmann::json value)>;
  explicit invoke_responder(sink deliver) : state_(std::make_shared<state>(std::move(deliver))) {}

  void resolve(nlohmann::json value) const { settle(true, std::move(value)); }
  void reject(const std::string& message) const { settle(false, message); }
  void reject(const error& failure) const { settle(false, failure.message); }
  // Resolves with the value, or rejects with the failure's text.
  void answer(std::expected<nlohmann::json, error> result) const {
    if (result)
      resolve(std::move(*result));
    else
      reject(result.error());
  }
  bool answered() const { return state_->done; }

private:
  struct state {
    explicit state(sink d) : deliver(std::move(d)) {}
    sink deliver;
    bool done = false;
  };
  void settle(bool ok, nlohmann::json value) const {
    if (state_->done) return;
    // Marked only once delivered: a sink that throws before anything reached the page leaves the
    // call open for the rejection that follows.
    state_->deliver(ok, std::move(value));
    state_->done = true;
  }
  std::shared_ptr<state> state_;
};

// Runs `run`, turning what it throws into a rejection with its text (a call answered already
// stays as it was).
template <typename F> void reject_thrown(const invoke_responder& responder, F&& run) noexcept {
  try {
    run();
  } catch (const std::exception& e) {
    responder.reject(e.what());
  } catch (...) {
    responder.reject("unknown error");
  }
}

// One admitted call of a host command (a name without the "plugin:" prefix).
struct invoke_call {
  std::string command;
  invoke_payload payload;
  std::string window_label;
  invoke_responder responder;
};

class app_handle;

// The host's command table. Called on the main thread for each admitted host-command call;
// returns false when it does not know the name (the shell then answers "Command {} not found").
using invoke_handler = std::function<bool(app_handle&, invoke_call&)>;

} // namespace zarim::shell
