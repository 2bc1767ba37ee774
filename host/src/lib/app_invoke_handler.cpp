/*
 * Routes a page's command by name through two tables and one special case, and turns the outcome
 * into the call's answer. A table entry names the argument keys and an action; `dispatch` reads
 * the arguments in key order, stops at the first bad one, and runs the action only when all were
 * read. Credential commands are handed to the store's `calls()`, while the others finish before
 * the handler returns. The credential store must already be in the app's state, as the handler
 * dereferences what it finds there.
 */
#include "src/lib/app_invoke_handler.hpp"

#include "shell/command_args.hpp"
#include "shell/credential_store.hpp"
#include "src/lib/connector_commands.hpp"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace zarim {
namespace {

using answer = std::expected<nlohmann::json, shell::error>;
using args = std::vector<std::string_view>;

// Null for success, or the failure.
answer null_or_failure(const std::expected<void, shell::error>& done) {
  if (!done) return std::unexpected(done.error());
  return nullptr;
}

answer secure_get(shell::credential_store& store, const args& a) {
  auto text = store.get(a[0]);
  if (!text) return std::unexpected(text.error());
  // Two layers: the outer result tells whether the store could be read, the inner one whether the
  // key has an entry, and a missing entry is a success answered with null.
  if (!*text) return nullptr;
  return std::move(**text);
}

answer secure_set(shell::credential_store& store, const args& a) {
  return null_or_failure(store.set(a[0], a[1]));
}

answer secure_delete(shell::credential_store& store, const args& a) {
  return null_or_failure(store.remove(a[0]));
}

answer start(shell::app_handle& app, const args& a) {
  return null_or_failure(start_connector(app, a[0], a[1], a[2]));
}

answer stop(shell::app_handle& app, const args&) {
  stop_connector(app);
  return nullptr;
}

answer running(shell::app_handle& app, const args&) { return connector_running(app); }

// Positions here are the indexes the actions use: `secure_set` reads a[0] as "key" and a[1] as
// "value", so reordering a list silently swaps arguments.
constexpr std::array<std::string_view, 1> key_only{"key"};
constexpr std::array<std::string_view, 2> key_value{"key", "value"};
constexpr std::array<std::string_view, 3> connector_values{"apiUrl", "key", "device"};

// A command: its name, the keys of its text arguments in the order they are taken, its action on
// what it works on.
template <typename Target> struct entry {
  std::string_view name;
  std::span<const std::string_view> keys;
  answer (*run)(Target&, const args&);
};

// Commands of the credential store, run on the task pool in the order they came.
constexpr std::array<entry<shell::credential_store>, 3> store_commands{{
    {"secure_get", key_only, secure_get},
    {"secure_set", key_value, secure_set},
    {"secure_delete", key_only, secure_delete},
}};

// Commands of the connector, run on the main thread.
constexpr std::array<entry<shell::app_handle>, 3> connector_commands{{
    {"start_connector", connector_values, start},
    {"stop_connector", {}, stop},
    {"connector_running", {}, running},
}};

template <typename Target, std::size_t N>
const entry<Target>* find(const std::array<entry<Target>, N>& table, std::string_view name) {
  for (const auto& command : table)
    if (command.name == name) return &command;
  return nullptr;
}

template <typename Target>
answer dispatch(Target& target, const shell::invoke_call& call, const entry<Target>& command) {
  const shell::command_args given(call.payload, call.command);
  // These are views, not copies, so the text they refer to has to outlive the action.
  args values;
  for (std::string_view key : command.keys) {
    auto value = given.text(key);
    if (!value) return std::unexpected(std::move(value.error()));
    values.push_back(*value);
  }
  return command.run(target, values);
}

// The product's page zoom, from 70 % to 150 %.
constexpr double least_zoom = 0.7;
constexpr double most_zoom = 1.5;

// Sets the calling window's page zoom to the number `factor`.
answer set_zoom(shell::app_handle& app, const shell::invoke_call& call) {
  const shell::command_args given(call.payload, call.command);
  auto factor = given.value("factor");
  if (!factor) return std::unexpected(std::move(factor.error()));
  if (!(*factor)->is_number()) return std::unexpected(given.invalid("factor", "expected a number"));
  const double value = (*factor)->get<double>();
  // Both ends are allowed, and the negated form also turns away a NaN, for which each comparison
  // is false.
  if (!(value >= least_zoom && value <= most_zoom))
    return std::unexpected(given.invalid("factor", "expected a zoom from 0.7 to 1.5"));
  return null_or_failure(app.set_window_zoom(call.window_label, value));
}

} // namespace

bool app_invoke_handler(shell::app_handle& app, shell::invoke_call& call) {
  if (const auto* command = find(store_commands, call.command)) {
    auto store = app.state().find<shell::credential_store>();
    // Copied before `call` is moved into the job below, so that `run_call` gets a responder of its
    // own.
    shell::invoke_responder responder = call.responder;
    // The job owns the call because this function may return before it runs; `command` can stay a
    // pointer, as the table has static storage.
    store->calls().run_call(app, std::move(responder), [store, command, call = std::move(call)] {
      call.responder.answer(dispatch(*store, call, *command));
    });
    return true;
  }
  if (const auto* command = find(connector_commands, call.command)) {
    call.responder.answer(dispatch(app, call, *command));
    return true;
  }
  if (call.command == "set_zoom") {
    call.responder.answer(set_zoom(app, call));
    return true;
  }
  return false;
}

} // namespace zarim
