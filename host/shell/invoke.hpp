#pragma once

#include "shell/error.hpp"

#include <nlohmann/json.hpp>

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
    state_->done = true;
    state_->deliver(ok, std::move(value));
  }
  std::shared_ptr<state> state_;
};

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
