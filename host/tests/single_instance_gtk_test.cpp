/*
 * Checks over the session bus whether a starting gtk::single_instance claims its identifier as a
 * bus name or hands its arguments to an earlier owner. holder plays that owner: its constructor
 * connects, exports an Activate method, requests the name and then starts a thread that serves
 * calls. A later start gets either a reply, or an error sent after the name was released; in the
 * second case it must end up as the first instance itself.
 */
#include "shell/gtk/gobject.hpp"
#include "shell/gtk/single_instance.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace zarim::shell;
using gtk::object_ptr;

using context_ptr = handle<GMainContext*, g_main_context_unref>;
using loop_ptr = handle<GMainLoop*, g_main_loop_unref>;
using variant_ptr = handle<GVariant*, g_variant_unref>;
using node_info_ptr = handle<GDBusNodeInfo*, g_dbus_node_info_unref>;

// How the earlier instance meets a later start's hand-over.
enum class holder_kind {
  // Takes the arguments, as a running host does.
  answers,
  // Lets the name go and refuses the call, as a host ending at that moment does.
  ends,
};

// An earlier instance on a bus connection of its own, served by a thread of its own, so that the
// start under test, which waits on the bus, finds it answering.
class holder {
public:
  holder(const std::string& identifier, holder_kind kind) : identifier_(identifier), kind_(kind) {
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    // A private connection, not the shared one from g_bus_get, makes the holder a separate bus
    // client even within this process, so it can compete for the name with the start under test.
    bus_ = object_ptr<GDBusConnection>{g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr)};
    g_free(address);
    // With no bus, holds_ stays false and no thread starts, which the destructor allows for.
    if (!bus_) return;
    std::string path = "/" + identifier;
    for (char& c : path)
      if (c == '.') c = '/';
    const std::string xml = "<node><interface name='" + identifier +
                            ".Instance'><method name='Activate'><arg type='as' name='arguments' "
                            "direction='in'/></method></interface></node>";
    node_info_ptr node{g_dbus_node_info_new_for_xml(xml.c_str(), nullptr)};
    // GDBus delivers an object's calls on the context that is thread-default at registration, so
    // pushing context_ here sends on_call to the serving thread.
    g_main_context_push_thread_default(context_.get());
    static const GDBusInterfaceVTable vtable{on_call, nullptr, nullptr, {}};
    g_dbus_connection_register_object(bus_.get(), path.c_str(), node.get()->interfaces[0], &vtable, this,
                                      nullptr, nullptr);
    g_main_context_pop_thread_default(context_.get());
    // The name is requested after the object is registered, so whoever finds the name owned also
    // finds Activate. A failed call leaves answer at 0 and holds_ false.
    variant_ptr taken{g_dbus_connection_call_sync(
        bus_.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", identifier.c_str(), 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1,
        nullptr, nullptr)};
    guint32 answer = 0;
    if (taken) g_variant_get(taken.get(), "(u)", &answer);
    holds_ = answer == 1;
    serving_ = std::thread([this] {
      g_main_context_push_thread_default(context_.get());
      g_main_loop_run(loop_.get());
      g_main_context_pop_thread_default(context_.get());
    });
  }
  holder(const holder&) = delete;
  holder& operator=(const holder&) = delete;
  ~holder() {
    if (serving_.joinable()) {
      // Queued on the loop's own context, since a quit called from here before g_main_loop_run had
      // started would be lost.
      g_main_context_invoke(
          context_.get(),
          [](gpointer loop) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
          },
          loop_.get());
      // The thread uses the members, so it must end before the connection closes and they are
      // destroyed.
      serving_.join();
    }
    if (bus_) g_dbus_connection_close_sync(bus_.get(), nullptr, nullptr);
  }

  bool holds() const { return holds_; }
  std::vector<std::string> received() const {
    std::scoped_lock lock(mutex_);
    return received_;
  }

private:
  static void on_call(GDBusConnection* bus, const gchar*, const gchar*, const gchar*, const gchar*,
                      GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    auto* self = static_cast<holder*>(data);
    if (self->kind_ == holder_kind::ends) {
      // The name is released before the error goes out, so a caller that sees the error can
      // already claim it.
      variant_ptr released{g_dbus_connection_call_sync(
          bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ReleaseName",
          g_variant_new("(s)", self->identifier_.c_str()), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1,
          nullptr, nullptr)};
      g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.NoServer", "ending");
      return;
    }
    gchar** given = nullptr;
    // This format allocates a copy of the strings, which g_strfreev frees below.
    g_variant_get(parameters, "(^as)", &given);
    {
      std::scoped_lock lock(self->mutex_);
      for (gchar** a = given; a && *a; ++a)
        self->received_.emplace_back(*a);
    }
    g_strfreev(given);
    // Replying last means the arguments are recorded by the time the caller continues, so the test
    // can read received() without waiting.
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }

  std::string identifier_;
  holder_kind kind_;
  object_ptr<GDBusConnection> bus_;
  context_ptr context_{g_main_context_new()};
  loop_ptr loop_{g_main_loop_new(context_.get(), FALSE)};
  std::thread serving_;
  bool holds_ = false;
  mutable std::mutex mutex_;
  std::vector<std::string> received_;
};

std::string fresh_identifier() {
  static std::atomic<int> next = 0;
  // The process id and the counter give each case its own name; the p keeps the last element from
  // starting with a digit, which D-Bus forbids.
  return "com.zarim.Test.p" + std::to_string(::getpid()) + "n" + std::to_string(next++);
}

TEST(GtkSingleInstance, ALaterStartHandsOverOnlyToAHolderThatTakesTheArguments) {
  struct start_case {
    const char* name;
    holder_kind kind;
    bool later_is_first;
    std::vector<std::string> handed;
  };
  const start_case cases[] = {
      {"a running holder", holder_kind::answers, false, {"zarim", "--open", "two words"}},
      {"a holder that ends during the hand-over", holder_kind::ends, true, {}},
  };
  for (const start_case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string identifier = fresh_identifier();
    holder earlier(identifier, c.kind);
    ASSERT_TRUE(earlier.holds());
    gtk::single_instance later(identifier, {"zarim", "--open", "two words"}, [](const auto&) {});
    EXPECT_EQ(later.claimed(), c.later_is_first);
    EXPECT_EQ(earlier.received(), c.handed);
  }
}

TEST(GtkSingleInstance, TheFirstStartClaimsTheName) {
  gtk::single_instance first(fresh_identifier(), {"zarim"}, [](const auto&) {});
  EXPECT_TRUE(first.claimed());
}

} // namespace
