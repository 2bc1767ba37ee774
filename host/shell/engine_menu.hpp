#pragma once

#include <vector>

namespace zarim::shell {

// What an entry of the web engine's own context menu is to the rule below.
enum class engine_entry { separator, editing, other };

// Which entries of the engine's menu stay. The pages open their own menus; where they have none,
// an editable field keeps the engine's editing actions (cut, copy, paste, select all, spelling)
// with the separators between the groups that remain, and anywhere else nothing stays.
std::vector<bool> kept_engine_entries(const std::vector<engine_entry>& entries, bool editable);

} // namespace zarim::shell
