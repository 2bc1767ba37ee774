/*
 * Keeps the pages' listeners in one list and works out which callbacks an emit should run, without
 * running them itself. emit and emit_to both go through deliveries, which filters the list and
 * builds one message for each listener reached. The plug-in puts this behind commands: an emitting
 * one reads its arguments, tells the shell's own handler, gathers the deliveries, answers the
 * caller and then hands each delivery to deliver. The commands share the bus through the pointer
 * they capture.
 */
#include "shell/event_bus.hpp"

#include "shell/command_args.hpp"

#include <algorithm>

namespace zarim::shell {

std::uint64_t event_bus::listen(std::string window_label, std::string event, event_target target,
                                std::uint64_t handler) {
  // Ids count up across all windows and events and are not reused, so a late unlisten cannot hit a
  // newer listener.
  std::uint64_t id = next_id_++;
  listeners_.push_back({id, std::move(window_label), std::move(event), std::move(target), handler});
  return id;
}

void event_bus::unlisten(std::string_view event, std::uint64_t id) {
  // Both must match: an id given with another event's name removes nothing, and neither does one
  // already removed.
  std::erase_if(listeners_, [&](const listener& l) { return l.id == id && l.event == event; });
}

void event_bus::forget_window(std::string_view window_label) {
  std::erase_if(listeners_, [&](const listener& l) { return l.window_label == window_label; });
}

// A null addressed_to reaches every listener of the event, whatever its target.
std::vector<event_delivery> event_bus::deliveries(std::string_view event, nlohmann::json payload,
                                                  const std::string_view* addressed_to) const {
  std::vector<const listener*> reached;
  for (const listener& l : listeners_) {
    if (l.event != event) continue;
    // For an addressed emit, a window target is compared by its label and an any target by the
    // listener's own window. A listener in window a that targets b hears emits to b, not those to
    // a.
    if (addressed_to && l.target.where == event_target::kind::window && l.target.label != *addressed_to)
      continue;
    if (addressed_to && l.target.where == event_target::kind::any && l.window_label != *addressed_to)
      continue;
    reached.push_back(&l);
  }
  auto delivery = [](const listener& l, nlohmann::json given) {
    return event_delivery{
        l.window_label, l.handler, {{"event", l.event}, {"id", l.id}, {"payload", std::move(given)}}};
  };
  std::vector<event_delivery> out;
  out.reserve(reached.size());
  // The last one is left out, to receive the payload by move below. Writing i + 1 < size rather
  // than i < size - 1 matters when nothing was reached: 0 - 1 would wrap to a huge count.
  for (std::size_t i = 0; i + 1 < reached.size(); ++i)
    out.push_back(delivery(*reached[i], payload));
  if (!reached.empty()) out.push_back(delivery(*reached.back(), std::move(payload)));
  return out;
}

std::vector<event_delivery> event_bus::emit(std::string_view event, nlohmann::json payload) const {
  return deliveries(event, std::move(payload), nullptr);
}

std::vector<event_delivery> event_bus::emit_to(std::string_view window_label, std::string_view event,
                                               nlohmann::json payload) const {
  return deliveries(event, std::move(payload), &window_label);
}

void event_bus::listen_in_shell(std::string event, shell_listener handler) {
  shell_listeners_.insert_or_assign(std::move(event), std::move(handler));
}

void event_bus::tell_shell(const std::string& window_label, std::string_view event,
                           const nlohmann::json& payload) const {
  if (auto found = shell_listeners_.find(event); found != shell_listeners_.end())
    found->second(window_label, payload);
}

namespace {

// {kind: "Any"} or {kind: "WebviewWindow" | "Window" | "Webview", label}.
std::expected<event_target, error> target_arg(const command_args& args) {
  auto v = args.value("target");
  if (!v) return std::unexpected(std::move(v.error()));
  const nlohmann::json& target = **v;
  // A target that is no object, or has no kind, counts as any; every other kind is narrowed to
  // window and needs a label.
  if (!target.is_object() || target.value("kind", "Any") == "Any") return event_target{};
  if (!target.contains("label") || !target["label"].is_string())
    return std::unexpected(error{"invalid event target: no label"});
  return event_target{event_target::kind::window, target["label"].get<std::string>()};
}

// The call's `payload` argument, taken out of the call; null when absent.
nlohmann::json take_payload(command_call& call) {
  auto* args = std::get_if<nlohmann::json>(&call.payload);
  // Raw bytes and arguments that are no object give null as well.
  if (!args || !args->is_object()) return nullptr;
  auto payload = args->find("payload");
  return payload == args->end() ? nlohmann::json() : std::move(*payload);
}

} // namespace

plugin make_event_plugin(const std::shared_ptr<event_bus>& bus,
                         const std::function<void(const event_delivery&)>& deliver) {
  plugin p{.name = "event", .commands = {}, .configure = {}};
  p.commands["listen"] = [bus](app_handle&, command_call& call) {
    const command_args args(call.payload, "listen");
    auto event = args.text("event");
    if (!event) return call.responder.reject(event.error());
    auto target = target_arg(args);
    if (!target) return call.responder.reject(target.error());
    auto handler = args.whole_number("handler");
    if (!handler) return call.responder.reject(handler.error());
    call.responder.resolve(bus->listen(call.window_label, std::string(*event), std::move(*target), *handler));
  };
  p.commands["unlisten"] = [bus](app_handle&, command_call& call) {
    const command_args args(call.payload, "unlisten");
    auto event = args.text("event");
    if (!event) return call.responder.reject(event.error());
    auto id = args.whole_number("eventId");
    if (!id) return call.responder.reject(id.error());
    bus->unlisten(*event, *id);
    call.responder.resolve(nullptr);
  };
  p.commands["emit"] = [bus, deliver](app_handle&, command_call& call) {
    const command_args args(call.payload, "emit");
    auto event = args.text("event");
    if (!event) return call.responder.reject(event.error());
    nlohmann::json payload = take_payload(call);
    // Has to come before emit, which takes the payload away by move.
    bus->tell_shell(call.window_label, *event, payload);
    // The deliveries own their labels and messages, so deliver may change the listener list while
    // the loop below runs.
    auto reached = bus->emit(*event, std::move(payload));
    call.responder.resolve(nullptr);
    for (const auto& d : reached)
      deliver(d);
  };
  p.commands["emit_to"] = [bus, deliver](app_handle&, command_call& call) {
    const command_args args(call.payload, "emit_to");
    auto target = target_arg(args);
    if (!target) return call.responder.reject(target.error());
    auto event = args.text("event");
    if (!event) return call.responder.reject(event.error());
    nlohmann::json payload = take_payload(call);
    bus->tell_shell(call.window_label, *event, payload);
    // An any target goes to every window here, the same as the emit command.
    auto reached = target->where == event_target::kind::any
                       ? bus->emit(*event, std::move(payload))
                       : bus->emit_to(target->label, *event, std::move(payload));
    call.responder.resolve(nullptr);
    for (const auto& d : reached)
      deliver(d);
  };
  return p;
}

} // namespace zarim::shell
