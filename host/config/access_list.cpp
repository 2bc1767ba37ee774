/*
 * Builds the host's access list from tables fixed in the code: which plugin commands are granted,
 * to which windows, and which paths and addresses two of the plugins may touch. build_access_list
 * makes one grant from the window patterns and files a copy of it under the key of each command in
 * the table. It then adds a second copy for the commands in granted_twice, and the scopes last.
 * The order matters, because the second step expects the keys of the first to exist.
 */
#include "config/access_list.hpp"

#include "shell/text.hpp"
#include <array>

#include <initializer_list>
#include <stdexcept>
#include <string_view>

namespace zarim::config {
namespace {

// One plugin and its command names, both without the "plugin:" prefix and the "|" that
// build_access_list puts around them.
struct plugin_grants {
  std::string_view plugin;
  std::initializer_list<std::string_view> commands;
};

// clang-format off
const std::array granted{
    plugin_grants{"app", {"bundle_type", "identifier", "name", "register_listener", "remove_listener",
                          "supports_multiple_windows", "version", "shell_version"}},
    plugin_grants{"dialog", {"message", "open", "save"}},
    plugin_grants{"event", {"emit", "emit_to", "listen", "unlisten"}},
    plugin_grants{"fs", {"copy_file", "create", "exists", "fstat", "ftruncate", "lstat", "mkdir", "open", "read",
                         "read_dir", "read_file", "read_text_file", "read_text_file_lines",
                         "read_text_file_lines_next", "remove", "rename", "scope-app-index", "scope-app-recursive",
                         "seek", "stat", "truncate", "unwatch", "watch", "write", "write_file", "write_text_file"}},
    plugin_grants{"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
    plugin_grants{"menu", {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new",
                           "popup", "prepend", "remove", "remove_at", "set_accelerator", "set_as_app_menu",
                           "set_as_help_menu_for_nsapp", "set_as_window_menu", "set_as_windows_menu_for_nsapp",
                           "set_checked", "set_enabled", "set_icon", "set_text", "text"}},
    plugin_grants{"notification", {"batch", "cancel", "check_permissions", "create_channel", "delete_channel",
                                   "get_active", "get_pending", "is_permission_granted", "list_channels", "notify",
                                   "permission_state", "register_action_types", "register_listener",
                                   "remove_active", "request_permission", "show"}},
    plugin_grants{"opener", {"open_url", "reveal_item_in_dir"}},
    plugin_grants{"path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
                           "resolve_directory"}},
    plugin_grants{"process", {"exit", "restart"}},
    plugin_grants{"resources", {"close"}},
    plugin_grants{"tray", {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template",
                           "set_icon_with_as_template", "set_menu", "set_show_menu_on_left_click",
                           "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
    plugin_grants{"updater", {"check", "download", "download_and_install", "install"}},
    plugin_grants{"webview", {"create_webview_window", "get_all_webviews", "internal_toggle_devtools",
                              "webview_position", "webview_size"}},
    plugin_grants{"window", {"activity_name", "available_monitors", "close", "current_monitor", "cursor_position",
                             "get_all_windows", "inner_position", "inner_size", "internal_toggle_maximize",
                             "is_always_on_top", "is_closable", "is_decorated", "is_enabled", "is_focused",
                             "is_fullscreen", "is_maximizable", "is_maximized", "is_minimizable", "is_minimized",
                             "is_resizable", "is_visible", "minimize", "monitor_from_point", "outer_position",
                             "outer_size", "primary_monitor", "scale_factor", "scene_identifier", "set_focus",
                             "set_title", "start_dragging", "theme", "title", "toggle_maximize"}},
};

// Granted by two of the permission sets the list was resolved from.
constexpr std::array granted_twice{
    "plugin:fs|exists", "plugin:fs|mkdir", "plugin:fs|read_dir", "plugin:fs|read_file", "plugin:fs|read_text_file",
    "plugin:fs|read_text_file_lines", "plugin:fs|read_text_file_lines_next", "plugin:window|internal_toggle_maximize",
    "plugin:window|is_maximized",
};
// clang-format on

constexpr std::array window_patterns{"main", "msg-*", "panel-*"};

// Compiles every window pattern into a single grant, so a command filed with it carries all three
// patterns and no command can have a window list of its own.
shell::CommandGrant local_grant() {
  shell::CommandGrant grant;
  for (std::string_view p : window_patterns) {
    auto compiled = shell::glob_pattern::compile(p);
    // A pattern that does not compile stops the build of the whole list, instead of leaving a
    // grant with fewer windows than the table names.
    if (!compiled) throw std::runtime_error("invalid window pattern: " + compiled.error().message);
    grant.window_patterns.push_back(std::move(*compiled));
  }
  return grant;
}

// Makes one entry for each value, each holding a single member. With "url" and the four address
// patterns below, the result is four entries that all use the member name "url", not one entry
// with four values.
shell::AccessScope scope_of(const char* member, std::initializer_list<const char*> values) {
  shell::AccessScope scope;
  for (const char* v : values)
    scope.allowed_entries.push_back({{member, v}});
  return scope;
}

} // namespace

shell::AccessList build_access_list() {
  shell::AccessList list;
  // Built once and copied below, so the patterns are not compiled again for each command.
  const shell::CommandGrant grant = local_grant();
  // The plugin "fs" with the command "exists" gives the key "plugin:fs|exists". The subscript
  // creates the vector on first use, so a command added to the table needs no other step to be
  // granted.
  for (const auto& [plugin, commands] : granted) {
    for (std::string_view command : commands)
      list.granted_commands[shell::concat("plugin:", plugin, "|", command)].push_back(grant);
  }
  // These keys end with two equal grants, while one such as "plugin:fs|open" keeps one. at throws
  // for a key the table did not create, so a misspelt name, or a command removed from the table
  // but left here, fails at once and does not grant something new.
  for (const char* key : granted_twice)
    list.granted_commands.at(key).push_back(grant);
  list.plugin_scopes.emplace("fs",
                             scope_of("path", {"$DOWNLOAD", "$DOWNLOAD/**", "$DOWNLOAD", "$DOWNLOAD/**"}));
  list.plugin_scopes.emplace("opener", scope_of("url", {"mailto:*", "tel:*", "http://*", "https://*"}));
  // The keys filed above all begin with "plugin:", so the list names no command of the application
  // itself, and this flag records that.
  list.app_commands_listed = false;
  return list;
}

} // namespace zarim::config
