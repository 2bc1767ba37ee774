/*
 * Finds the Downloads folder and opens URIs and file locations through GIO. Opening goes through
 * launch, which turns GLib's error into the shell's own. Revealing a file first asks the file
 * manager over the session bus, then falls back to launch with the parent folder.
 */
#include "shell/plugins.hpp"

#include "shell/gtk/gobject.hpp"
#include "shell/text.hpp"

#include <gio/gio.h>

namespace zarim::shell::platform {
namespace {

using gtk::gerror_ptr;

std::expected<void, error> launch(const std::string& uri) {
  GError* raw = nullptr;
  if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &raw)) return {};
  gerror_ptr failure{raw};
  return std::unexpected(error{failure ? failure.get()->message : "cannot open " + uri, std::nullopt});
}

} // namespace

// GLib owns the returned string, so it is not freed here. Without a configured folder the path is
// empty, which callers must expect.
std::filesystem::path downloads_folder() {
  const char* dir = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  return dir ? std::filesystem::path(dir) : std::filesystem::path();
}

std::expected<void, error> open_uri(const std::string& uri) { return launch(uri); }

// Asks the file manager to show the item selected; opens the folder that holds it otherwise.
std::expected<void, error> reveal_in_file_manager(const std::filesystem::path& path) {
  gtk::object_ptr<GFile> file{g_file_new_for_path(path.c_str())};
  char* uri = g_file_get_uri(file.get());
  std::string item = uri;
  g_free(uri);
  GError* raw = nullptr;
  gtk::object_ptr<GDBusConnection> bus{g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &raw)};
  gerror_ptr failure{raw};
  if (bus) {
    const char* items[] = {item.c_str(), nullptr};
    // The call takes over the floating variant and waits at most 2000 ms. A failure is not
    // reported: it leads to the folder below instead.
    GVariant* shown = g_dbus_connection_call_sync(
        bus.get(), "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
        "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(^ass)", items, ""), nullptr,
        G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    if (shown) {
      g_variant_unref(shown);
      return {};
    }
  }
  gtk::object_ptr<GFile> parent{g_file_get_parent(file.get())};
  // The root directory has no parent, so there is no folder to fall back to.
  if (!parent) return std::unexpected(error{concat("cannot reveal ", path.string()), std::nullopt});
  char* folder = g_file_get_uri(parent.get());
  std::string folder_uri = folder;
  g_free(folder);
  return launch(folder_uri);
}

} // namespace zarim::shell::platform
