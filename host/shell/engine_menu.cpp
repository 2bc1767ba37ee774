/*
 * Decides in one pass which entries of the engine's context menu to keep.
 */
#include "shell/engine_menu.hpp"

namespace zarim::shell {

std::vector<bool> kept_engine_entries(const std::vector<engine_entry>& entries, bool editable) {
  std::vector<bool> kept(entries.size(), false);
  if (!editable) return kept;
  // A separator stays between two kept groups only, once.
  std::size_t pending = entries.size();
  bool item_before = false;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] == engine_entry::separator) {
      // entries.size() means none pending. Separator, editing, separator, other, separator,
      // editing, separator keeps indexes 1, 2 and 5: the first has nothing before it, the last
      // nothing after.
      if (item_before && pending == entries.size()) pending = i;
    } else if (entries[i] == engine_entry::editing) {
      kept[i] = true;
      if (pending != entries.size()) kept[pending] = true;
      pending = entries.size();
      item_before = true;
    }
  }
  return kept;
}

} // namespace zarim::shell
