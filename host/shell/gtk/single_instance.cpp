#include "shell/gtk/single_instance.hpp"

#include <fstream>
#include <iterator>

namespace zarim::shell::gtk {
namespace {

// The bus's answers to RequestName: the name is ours now, or was ours already.
constexpr guint32 primary_owner = 1;
constexpr guint32 already_owner = 4;
constexpr guint32 do_not_queue = 4;
constexpr int hand_over_timeout_ms = 5000;

std::string object_path(const std::string& identifier) {
  std::string path = "/" + identifier;
  for (char& c : path)
    if (c == '.' || c == '-') c = c == '.' ? '/' : '_';
  return path;
}

using variant_ptr = handle<GVariant*, g_variant_unref>;
using node_info_ptr = handle<GDBusNodeInfo*, g_dbus_node_info_unref>;

// Asks the bus for `identifier`: true when this process holds it now, or could not ask.
bool take_name(GDBusConnection* bus, const std::string& identifier) {
  variant_ptr reply{g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
      g_variant_new("(su)", identifier.c_str(), do_not_queue), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
      -1, nullptr, nullptr)};
  guint32 answer = primary_owner;
  if (reply) g_variant_get(reply.get(), "(u)", &answer);
  return answer == primary_owner || answer == already_owner;
}

} // namespace

single_instance::single_instance(const std::string& identifier, const std::vector<std::string>& arguments,
                                 on_activate activate)
    : activate_(std::move(activate)) {
  bus_ = object_ptr<GDBusConnection>{g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)};
  if (!bus_) return;
  const std::string path = object_path(identifier);
  const std::string interface_name = identifier + ".Instance";
  const std::string introspection = "<node><interface name='" + interface_name +
                                    "'><method name='Activate'><arg type='as' name='arguments' "
                                    "direction='in'/></method></interface></node>";

  // The object is in place before the name is taken, so a start that finds the name also finds it.
  node_info_ptr node{g_dbus_node_info_new_for_xml(introspection.c_str(), nullptr)};
  if (!node) return;
  static const GDBusInterfaceVTable vtable{on_call, nullptr, nullptr, {}};
  registration_ = g_dbus_connection_register_object(bus_.get(), path.c_str(), node.get()->interfaces[0],
                                                    &vtable, this, nullptr, nullptr);
  if (take_name(bus_.get(), identifier)) return;

  claimed_ = false;
  std::vector<const char*> list;
  for (const auto& a : arguments)
    list.push_back(a.c_str());
  list.push_back(nullptr);
  variant_ptr done{
      g_dbus_connection_call_sync(bus_.get(), identifier.c_str(), path.c_str(), interface_name.c_str(),
                                  "Activate", g_variant_new("(^as)", list.data()), nullptr,
                                  G_DBUS_CALL_FLAGS_NONE, hand_over_timeout_ms, nullptr, nullptr)};
  // A holder that ended after the bus named it took nothing, and its name is free again (the bus
  // lets it go with the holder's connection): this process is the first after all.
  if (!done) claimed_ = take_name(bus_.get(), identifier);
}

single_instance::~single_instance() {
  if (registration_) g_dbus_connection_unregister_object(bus_.get(), registration_);
}

void single_instance::on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                              GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
  if (g_strcmp0(method, "Activate") != 0) {
    g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod",
                                               "unknown method");
    return;
  }
  gchar** given = nullptr;
  g_variant_get(parameters, "(^as)", &given);
  std::vector<std::string> arguments;
  for (gchar** a = given; a && *a; ++a)
    arguments.emplace_back(*a);
  g_strfreev(given);
  g_dbus_method_invocation_return_value(invocation, nullptr);
  static_cast<single_instance*>(self)->activate_(arguments);
}

std::vector<std::string> own_arguments() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string all{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::string> arguments;
  for (std::size_t start = 0; start < all.size();) {
    std::size_t end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    arguments.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

} // namespace zarim::shell::gtk
