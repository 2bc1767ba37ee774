/*
 * Cuts the web engine's context menu down to the entries that the shell's shared rule keeps. The
 * items are first copied out with their stock action and separator flag, each is then classed as
 * separator, editing or other, and the rule answers with one flag per entry. Flags are matched to
 * items by position, so the order must stay the same throughout.
 */
#include "shell/gtk/context_menu.hpp"

#include "shell/engine_menu.hpp"

#include <algorithm>
#include <array>

namespace zarim::shell::gtk {
namespace {

bool edits(WebKitContextMenuAction action) {
  static constexpr std::array editing{
      WEBKIT_CONTEXT_MENU_ACTION_CUT,
      WEBKIT_CONTEXT_MENU_ACTION_COPY,
      WEBKIT_CONTEXT_MENU_ACTION_PASTE,
      WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT,
      WEBKIT_CONTEXT_MENU_ACTION_DELETE,
      WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL,
      WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS,
      WEBKIT_CONTEXT_MENU_ACTION_NO_GUESSES_FOUND,
      WEBKIT_CONTEXT_MENU_ACTION_IGNORE_SPELLING,
      WEBKIT_CONTEXT_MENU_ACTION_LEARN_SPELLING,
      WEBKIT_CONTEXT_MENU_ACTION_IGNORE_GRAMMAR,
  };
  return std::ranges::find(editing, action) != editing.end();
}

} // namespace

std::vector<bool> kept_engine_entries(const std::vector<engine_menu_entry>& entries, bool editable) {
  std::vector<engine_entry> kinds;
  kinds.reserve(entries.size());
  // The separator flag is tested first, so a separator's stock action plays no part in its class.
  for (const auto& entry : entries)
    kinds.push_back(entry.separator       ? engine_entry::separator
                    : edits(entry.action) ? engine_entry::editing
                                          : engine_entry::other);
  return shell::kept_engine_entries(kinds, editable);
}

bool trim_engine_menu(WebKitContextMenu* menu, WebKitHitTestResult* hit) {
  std::vector<WebKitContextMenuItem*> items;
  std::vector<engine_menu_entry> entries;
  for (GList* at = webkit_context_menu_get_items(menu); at; at = at->next) {
    auto* item = static_cast<WebKitContextMenuItem*>(at->data);
    items.push_back(item);
    entries.push_back({webkit_context_menu_item_get_stock_action(item),
                       webkit_context_menu_item_is_separator(item) != FALSE});
  }
  const std::vector<bool> kept =
      kept_engine_entries(entries, webkit_hit_test_result_context_is_editable(hit));
  // Removal waits until the walk above is over, because it changes the list that the walk follows.
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!kept[i]) webkit_context_menu_remove(menu, items[i]);
  }
  // An empty menu has no flag set and gives false as well.
  return std::ranges::find(kept, true) != kept.end();
}

} // namespace zarim::shell::gtk
