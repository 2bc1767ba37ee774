#pragma once

#include "shell/error.hpp"
#include "shell/fs_scope.hpp"
#include "shell/plugin.hpp"

#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zarim::shell {

// Facilities of the platform the plug-ins hand work to; each backend defines them.
namespace platform {
/// The user's Downloads folder; empty when it cannot be determined.
std::filesystem::path downloads_folder();
/// Opens an address with the system's default handler.
std::expected<void, error> open_uri(const std::string& uri);
/// Shows a file or folder in the file manager.
std::expected<void, error> reveal_in_file_manager(const std::filesystem::path& path);
} // namespace platform

using downloads_fn = std::function<std::filesystem::path()>;

// fs: exists, mkdir, read_dir, read_file, read_text_file, remove, stat, write_file,
// write_text_file, each inside `scope`; filled from the plug-in's scope at configure.
plugin fs_plugin(const std::shared_ptr<fs_scope>& scope, const downloads_fn& downloads);

// path: join, normalize, resolve_directory ("download").
plugin path_plugin(const downloads_fn& downloads);

// opener: open_url within the plug-in's URL scope, reveal_item_in_dir anywhere.
plugin opener_plugin(std::function<std::expected<void, error>(const std::string&)> open,
                     std::function<std::expected<void, error>(const std::filesystem::path&)> reveal);

// The opener's test: `url` must match a pattern and no program may be named.
std::expected<void, error> opener_allows(const std::vector<glob_pattern>& scope, const std::string& url,
                                         const std::optional<std::string>& with);

// dialog (save, open, message): picked paths join `scope`. Shown by the platform
// (shell/plugins/desktop.hpp), as are the two below.
plugin dialog_plugin(const std::shared_ptr<fs_scope>& scope);
// notification: is_permission_granted, request_permission, notify.
plugin notification_plugin();
// process: exit, restart.
plugin process_plugin();

} // namespace zarim::shell
