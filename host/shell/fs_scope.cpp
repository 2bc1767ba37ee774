/*
 * Answers whether a path from a page may be used, by comparing it with lists of allowed and denied
 * entries. Entries and checked paths both pass through resolve_path, so they are compared with
 * links and dots already worked out. The add and allow functions fill the lists, and check
 * consults them through admit and matches. One mutex guards both lists; paths are resolved outside
 * it, so slow file system work does not hold up other callers.
 */
#include "shell/fs_scope.hpp"

#include "shell/text.hpp"
#include "shell/utf.hpp"

namespace zarim::shell {

std::optional<std::filesystem::path> resolve_path(const std::filesystem::path& path) {
  namespace stdfs = std::filesystem;
  // A chain longer than this is a loop, as the system's own resolution sees it.
  constexpr int max_links = 40;
  std::error_code ec;
  const stdfs::path absolute = stdfs::absolute(path, ec);
  if (ec) return std::nullopt;
  // The components still to walk, the next one last.
  std::vector<stdfs::path> pending;
  auto push_all = [&pending](const stdfs::path& relative) {
    std::vector<stdfs::path> parts(relative.begin(), relative.end());
    // Pushed in reverse so that the back is next: a/b/c is stored as c, b, a. A link's target
    // lands on top and so is walked before the rest of the path.
    pending.insert(pending.end(), parts.rbegin(), parts.rend());
  };
  push_all(absolute.relative_path());
  stdfs::path resolved = absolute.root_path();
  int links = 0;
  while (!pending.empty()) {
    const stdfs::path part = std::move(pending.back());
    pending.pop_back();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // Links before this point are already followed, so .. leaves the real folder: with /a/link
      // pointing to /x/y, /a/link/.. becomes /x. At the root, parent_path stays put.
      resolved = resolved.parent_path();
      continue;
    }
    stdfs::path next = resolved / part;
    // A link is followed whether or not its target exists: a dangling link is where a write
    // would land.
    if (stdfs::is_symlink(stdfs::symlink_status(next, ec))) {
      stdfs::path target = stdfs::read_symlink(next, ec);
      if (ec || ++links > max_links) return std::nullopt;
      // A relative target continues from resolved, which is still the folder holding the link.
      if (target.is_absolute()) resolved = target.root_path();
      push_all(target.is_absolute() ? target.relative_path() : target);
      continue;
    }
    resolved = std::move(next);
  }
  return resolved;
}

void fs_scope::add(entry_set& list, const std::filesystem::path& root, reach what) {
  auto resolved = resolve_path(root);
  if (!resolved) return;
  std::lock_guard lock(mutex_);
  if (what == reach::exact)
    list.exact.insert(std::move(*resolved));
  else
    list.folders.insert({std::move(*resolved), what});
}

bool fs_scope::entry_set::admit(const std::filesystem::path& p) const {
  return exact.contains(p) || std::ranges::any_of(folders, [&](const entry& e) { return matches(e, p); });
}

std::size_t fs_scope::size() const {
  std::lock_guard lock(mutex_);
  return allowed_.exact.size() + allowed_.folders.size() + denied_.exact.size() + denied_.folders.size();
}

std::expected<void, error> fs_scope::add_entries(const AccessScope& scope,
                                                 const std::filesystem::path& downloads) {
  for (auto [entries, list] :
       {std::pair{&scope.allowed_entries, &allowed_}, std::pair{&scope.denied_entries, &denied_}}) {
    for (const nlohmann::json& e : *entries) {
      std::string text = e.value("path", "");
      reach what = reach::exact;
      for (auto [suffix, r] : {std::pair{"/**", reach::descendants}, std::pair{"/*", reach::children}}) {
        if (text.ends_with(suffix)) {
          text.resize(text.size() - std::string_view(suffix).size());
          what = r;
          break;
        }
      }
      constexpr std::string_view download = "$DOWNLOAD";
      // The name must end there or at a slash, so $DOWNLOADS/x is refused.
      if (!text.starts_with(download) || (text.size() > download.size() && text[download.size()] != '/'))
        return std::unexpected(error{concat("unknown fs scope entry: ", e.dump())});
      if (downloads.empty()) continue;
      // min keeps substr in range: a bare $DOWNLOAD has 9 characters, and starting at 10 would
      // throw.
      add(*list, downloads / text.substr(std::min(text.size(), download.size() + 1)), what);
    }
  }
  return {};
}

void fs_scope::allow_file(const std::filesystem::path& file) { add(allowed_, file, reach::exact); }

void fs_scope::allow_directory(const std::filesystem::path& directory, bool recursive) {
  // Added by itself because neither children nor descendants matches the root.
  add(allowed_, directory, reach::exact);
  add(allowed_, directory, recursive ? reach::descendants : reach::children);
}

void fs_scope::allow_dropped(const std::vector<std::filesystem::path>& paths) {
  for (const auto& p : paths) {
    if (std::filesystem::is_directory(p))
      allow_directory(p, true);
    else
      allow_file(p);
  }
}

bool fs_scope::matches(const entry& e, const std::filesystem::path& p) {
  switch (e.what) {
  case reach::exact:
    return p == e.root;
  case reach::children:
    // The second test is for a file system root, whose parent_path is itself.
    return p.parent_path() == e.root && p != e.root;
  case reach::descendants: {
    // Compares whole components, so /a/b covers /a/b/c but not /a/bc; the second condition leaves
    // out the root itself.
    auto [root_end, p_at] = std::mismatch(e.root.begin(), e.root.end(), p.begin(), p.end());
    return root_end == e.root.end() && p_at != p.end();
  }
  }
  return false;
}

std::expected<std::filesystem::path, error> fs_scope::check(std::string_view path) const {
  // The page's paths are UTF-8; on Windows a narrow text would be read in the ANSI code page.
  const std::filesystem::path given = utf8_path(path);
  if (auto resolved = given.is_absolute() ? resolve_path(given) : std::nullopt) {
    std::lock_guard lock(mutex_);
    // A denied entry wins over an allowed one. The caller gets the resolved path that was tested,
    // not the page's spelling.
    if (!denied_.admit(*resolved) && allowed_.admit(*resolved)) return std::move(*resolved);
  }
  return std::unexpected(error{concat("forbidden path: ", path)});
}

} // namespace zarim::shell
