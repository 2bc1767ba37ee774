#pragma once

#include "shell/access.hpp"
#include "shell/error.hpp"

#include <expected>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace zarim::shell {

// The paths the fs plug-in may touch: the scope's entries plus, for the rest of the run, what
// the user picked in a dialog or dropped on a window. Paths are resolved (".." and symbolic
// links) before they are matched. Safe from any thread.
class fs_scope {
public:
  // Adds the scope's entries ("X", "X/*" or "X/**", with "$DOWNLOAD" for `downloads`).
  // Fails on an entry that names another variable.
  std::expected<void, error> add_entries(const AccessScope& scope, const std::filesystem::path& downloads);

  void allow_file(const std::filesystem::path& file);
  void allow_directory(const std::filesystem::path& directory, bool recursive);
  // What the user dropped on a window: each file, and each folder with everything below it.
  void allow_dropped(const std::vector<std::filesystem::path>& paths);

  // The resolved path when it is admitted; otherwise "forbidden path: PATH".
  std::expected<std::filesystem::path, error> check(std::string_view path) const;

  // How many entries the scope holds: a path given again, by any of the above, adds none.
  std::size_t size() const;

private:
  enum class reach {
    /// The path itself.
    exact,
    /// Its entries, one level down.
    children,
    /// Everything below it.
    descendants,
  };
  struct entry {
    std::filesystem::path root;
    reach what;
    auto operator<=>(const entry&) const = default;
  };
  // The single paths apart, so that the many files of drops are found at once.
  struct entry_set {
    std::set<std::filesystem::path> exact;
    std::set<entry> folders;
    bool admit(const std::filesystem::path& p) const;
  };
  static bool matches(const entry& e, const std::filesystem::path& p);
  void add(entry_set& list, const std::filesystem::path& root, reach what);

  mutable std::mutex mutex_;
  entry_set allowed_;
  entry_set denied_;
};

// `path` made absolute and free of ".", ".." and symbolic links, walked component by component:
// a link is replaced by its target whether that exists or not, and what does not exist is kept
// as written. Nothing for a link that cannot be read or a chain of links that loops.
std::optional<std::filesystem::path> resolve_path(const std::filesystem::path& path);

} // namespace zarim::shell
