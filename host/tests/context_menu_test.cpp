/*
 * Tests the filter that decides which entries of WebKit's own context menu stay. It takes the
 * entries in menu order and whether the menu belongs to an editable field, and answers one flag
 * per entry at the same index. Outside a field nothing stays; inside one the editing actions do.
 */
#include "shell/gtk/context_menu.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using zarim::shell::gtk::engine_menu_entry;
using zarim::shell::gtk::kept_engine_entries;

constexpr engine_menu_entry item(WebKitContextMenuAction action) { return {action, false}; }
// The second member is true for separators, which carry no action of their own.
constexpr engine_menu_entry separator{WEBKIT_CONTEXT_MENU_ACTION_NO_ACTION, true};

// The engine's menu on a page: nothing of it shows, in a field or not.
TEST(EngineContextMenu, NavigationAndPageActionsNeverStay) {
  const std::vector<engine_menu_entry> page{item(WEBKIT_CONTEXT_MENU_ACTION_GO_BACK),
                                            item(WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD),
                                            item(WEBKIT_CONTEXT_MENU_ACTION_STOP),
                                            item(WEBKIT_CONTEXT_MENU_ACTION_RELOAD),
                                            separator,
                                            item(WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT)};
  // The separator has no kept entry on either side, so it goes even in a field.
  for (bool editable : {false, true})
    EXPECT_EQ(kept_engine_entries(page, editable), std::vector<bool>(page.size(), false)) << editable;
}

// A field's menu keeps its editing groups and one separator between two kept groups, never one at
// either end or two in a row.
TEST(EngineContextMenu, AFieldKeepsItsEditingActionsAndTheSeparatorsBetweenThem) {
  const std::vector<engine_menu_entry> field{
      item(WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS),
      item(WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS),
      separator,
      item(WEBKIT_CONTEXT_MENU_ACTION_IGNORE_SPELLING),
      item(WEBKIT_CONTEXT_MENU_ACTION_LEARN_SPELLING),
      separator,
      item(WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK),
      separator,
      item(WEBKIT_CONTEXT_MENU_ACTION_CUT),
      item(WEBKIT_CONTEXT_MENU_ACTION_COPY),
      item(WEBKIT_CONTEXT_MENU_ACTION_PASTE),
      item(WEBKIT_CONTEXT_MENU_ACTION_DELETE),
      separator,
      item(WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL),
      separator,
      item(WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT),
  };
  // The separator at index 5 stays and divides the spelling group from the cut group. The link at
  // 6 is dropped, and the separator at 7 with it, or two would stand in a row. The one at 14 goes
  // because only the inspector follows it.
  const std::vector<bool> kept = kept_engine_entries(field, true);
  EXPECT_EQ(kept, (std::vector<bool>{true, true, true, true, true, true, false, false, true, true, true, true,
                                     true, true, false, false}));
  EXPECT_EQ(kept_engine_entries(field, false), std::vector<bool>(field.size(), false));
}

TEST(EngineContextMenu, LeadingSeparatorsAndAMenuWithNothingToKeepGo) {
  // Paste stays, but nothing kept stands before the separator, so it would open the menu.
  EXPECT_EQ(kept_engine_entries({separator, item(WEBKIT_CONTEXT_MENU_ACTION_PASTE)}, true),
            (std::vector<bool>{false, true}));
  // An empty menu gives an empty answer.
  EXPECT_EQ(kept_engine_entries({}, true), std::vector<bool>{});
}

} // namespace
