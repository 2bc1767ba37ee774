#include "shell/event_bus.hpp"

#include "shell/args.hpp"

#include <algorithm>
#include <stdexcept>

namespace zarim::shell {

std::uint64_t event_bus::listen(std::string window_label, std::string event, event_target target,
                                std::uint64_t handler) {
  std::uint64_t id = next_id_++;
  listeners_.push_back({id, std::move(window_label), std::move(event), std::move(target), handler});
  return id;
}

void event_bus::unlisten(std::string_view event, std::uint64_t id) {
  std::erase_if(listeners_, [&](const listener& l) { return l.id == id && l.event == event; });
}

void event_bus::forget_window(std::string_view window_label) {
  std::erase_if(listeners_, [&](const listener& l) { return l.window_label == window_label; });
}

std::vector<event_delivery> event_bus::deliveries(std::string_view event, const nlohmann::json& payload,
                                                  const std::string_view* addressed_to) const {
  std::vector<event_delivery> out;
  for (const listener& l : listeners_) {
    if (l.event != event) continue;
    if (addressed_to && l.target.where == event_target::kind::window && l.target.label != *addressed_to)
      continue;
    if (addressed_to && l.target.where == event_target::kind::any && l.window_label != *addressed_to)
      continue;
    out.push_back({l.window_label, l.handler, {{"event", l.event}, {"id", l.id}, {"payload", payload}}});
  }
  return out;
}

std::vector<event_delivery> event_bus::emit(std::string_view event, const nlohmann::json& payload) const {
  return deliveries(event, payload, nullptr);
}

std::vector<event_delivery> event_bus::emit_to(std::string_view window_label, std::string_view event,
                                               const nlohmann::json& payload) const {
  return deliveries(event, payload, &window_label);
}

namespace {

// {kind: "Any"} or {kind: "WebviewWindow" | "Window" | "Webview", label}.
event_target target_arg(const nlohmann::json& v) {
  if (!v.is_object() || v.value("kind", "Any") == "Any") return {};
  if (!v.contains("label") || !v["label"].is_string())
    throw std::invalid_argument("invalid event target: no label");
  return {event_target::kind::window, v["label"].get<std::string>()};
}

nlohmann::json payload_of(const command_call& call) {
  const auto* args = std::get_if<nlohmann::json>(&call.payload);
  return args && args->is_object() ? args->value("payload", nlohmann::json()) : nlohmann::json();
}

} // namespace

plugin make_event_plugin(std::shared_ptr<event_bus> bus, std::function<void(const event_delivery&)> deliver) {
  plugin p{.name = "event", .commands = {}, .configure = {}};
  p.commands["listen"] = [bus](app_handle&, command_call& call) {
    std::string event = text_arg(call.payload, "listen", "event");
    event_target target = target_arg(required_arg(call.payload, "listen", "target"));
    std::uint64_t handler = number_arg(call.payload, "listen", "handler");
    call.responder.resolve(bus->listen(call.window_label, std::move(event), std::move(target), handler));
  };
  p.commands["unlisten"] = [bus](app_handle&, command_call& call) {
    bus->unlisten(text_arg(call.payload, "unlisten", "event"),
                  number_arg(call.payload, "unlisten", "eventId"));
    call.responder.resolve(nullptr);
  };
  p.commands["emit"] = [bus, deliver](app_handle&, command_call& call) {
    auto reached = bus->emit(text_arg(call.payload, "emit", "event"), payload_of(call));
    call.responder.resolve(nullptr);
    for (const auto& d : reached)
      deliver(d);
  };
  p.commands["emit_to"] = [bus, deliver](app_handle&, command_call& call) {
    event_target target = target_arg(required_arg(call.payload, "emit_to", "target"));
    std::string event = text_arg(call.payload, "emit_to", "event");
    auto reached = target.where == event_target::kind::any
                       ? bus->emit(event, payload_of(call))
                       : bus->emit_to(target.label, event, payload_of(call));
    call.responder.resolve(nullptr);
    for (const auto& d : reached)
      deliver(d);
  };
  return p;
}

} // namespace zarim::shell
