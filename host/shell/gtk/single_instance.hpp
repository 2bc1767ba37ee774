#pragma once

#include "shell/gtk/gobject.hpp"

#include <gio/gio.h>

#include <functional>
#include <string>
#include <vector>

namespace zarim::shell::gtk {

// The application's name on the session bus, held by the first instance for as long as it runs.
// A later start finds the name taken and hands its arguments to the holder. Main thread only.
class single_instance {
public:
  // Called on the main thread when a later start handed over its arguments.
  using on_activate = std::function<void(const std::vector<std::string>& arguments)>;

  // Claims `identifier` (a reverse domain name). When another process holds it, passes it
  // `arguments` and `claimed()` is false. Without a session bus there is no claim to make and
  // this process counts as the first.
  single_instance(const std::string& identifier, const std::vector<std::string>& arguments,
                  on_activate activate);
  single_instance(const single_instance&) = delete;
  single_instance& operator=(const single_instance&) = delete;
  ~single_instance();

  bool claimed() const { return claimed_; }

private:
  static void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                      GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self);

  object_ptr<GDBusConnection> bus_;
  on_activate activate_;
  guint registration_ = 0;
  bool claimed_ = true;
};

// The arguments this process was started with, the program's name first.
std::vector<std::string> own_arguments();

} // namespace zarim::shell::gtk
