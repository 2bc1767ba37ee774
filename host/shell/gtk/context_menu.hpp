#pragma once

#include <webkit2/webkit2.h>

#include <vector>

namespace zarim::shell::gtk {

// One entry of the web engine's own context menu: its stock action, or a separator.
struct engine_menu_entry {
  WebKitContextMenuAction action = WEBKIT_CONTEXT_MENU_ACTION_NO_ACTION;
  bool separator = false;
};

// Which entries of the engine's menu stay, by the shell's rule for the engine's menus.
std::vector<bool> kept_engine_entries(const std::vector<engine_menu_entry>& entries, bool editable);

// Trims `menu` to the entries that stay for what was hit; false when none does and the menu is
// not to show.
bool trim_engine_menu(WebKitContextMenu* menu, WebKitHitTestResult* hit);

} // namespace zarim::shell::gtk
