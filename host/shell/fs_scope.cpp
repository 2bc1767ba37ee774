#include "shell/fs_scope.hpp"

#include "shell/text.hpp"

namespace zarim::shell {

std::filesystem::path resolve_path(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
  return ec ? path.lexically_normal() : resolved;
}

void fs_scope::add(std::vector<entry>& list, const std::filesystem::path& root, reach what) {
  std::lock_guard lock(mutex_);
  list.push_back({resolve_path(root), what});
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
      if (!text.starts_with(download) || (text.size() > download.size() && text[download.size()] != '/'))
        return std::unexpected(error{concat("unknown fs scope entry: ", e.dump())});
      if (downloads.empty()) continue;
      add(*list, downloads / text.substr(std::min(text.size(), download.size() + 1)), what);
    }
  }
  return {};
}

void fs_scope::allow_file(const std::filesystem::path& file) { add(allowed_, file, reach::exact); }

void fs_scope::allow_directory(const std::filesystem::path& directory, bool recursive) {
  add(allowed_, directory, reach::exact);
  add(allowed_, directory, recursive ? reach::descendants : reach::children);
}

bool fs_scope::matches(const entry& e, const std::filesystem::path& p) {
  switch (e.what) {
  case reach::exact:
    return p == e.root;
  case reach::children:
    return p.parent_path() == e.root && p != e.root;
  case reach::descendants: {
    auto [root_end, p_at] = std::mismatch(e.root.begin(), e.root.end(), p.begin(), p.end());
    return root_end == e.root.end() && p_at != p.end();
  }
  }
  return false;
}

std::expected<std::filesystem::path, error> fs_scope::check(std::string_view path) const {
  std::filesystem::path given(path);
  if (given.is_absolute()) {
    std::filesystem::path resolved = resolve_path(given);
    std::lock_guard lock(mutex_);
    auto hit = [&](const std::vector<entry>& list) {
      return std::ranges::any_of(list, [&](const entry& e) { return matches(e, resolved); });
    };
    if (!hit(denied_) && hit(allowed_)) return resolved;
  }
  return std::unexpected(error{concat("forbidden path: ", path)});
}

} // namespace zarim::shell
