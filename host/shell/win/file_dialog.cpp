/*
 * Applies a page's request to a Windows file dialog before it is shown and reads the chosen paths
 * after it closes. Showing it happens in between, outside these functions, which only borrow the
 * pointer.
 */
#include "shell/win/file_dialog.hpp"

#include "shell/win/com.hpp"
#include "shell/win/wide.hpp"

#include <string>

namespace zarim::shell::win {
namespace {

// Empty for an item with no file system path; picked_in leaves such items out.
std::wstring path_of(IShellItem* item) {
  co_string path;
  if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, path.put()))) return {};
  return std::wstring(path.view());
}

void set_filters(IFileDialog* dialog, const std::vector<file_filter>& filters, bool save) {
  // The specs point into these strings, so both lists are complete before the first pointer is
  // taken: a growing vector would move its strings and could leave the pointers dangling.
  std::vector<std::wstring> names, patterns;
  for (const file_filter& f : filters) {
    std::wstring pattern;
    // Extensions "csv" and "txt" give "*.csv;*.txt".
    for (const std::string& extension : f.extensions)
      pattern += (pattern.empty() ? L"*." : L";*.") + widen(extension);
    names.push_back(widen(f.name));
    patterns.push_back(pattern);
  }
  std::vector<COMDLG_FILTERSPEC> specs;
  for (std::size_t i = 0; i < filters.size(); ++i)
    specs.push_back({names[i].c_str(), patterns[i].c_str()});
  if (!specs.empty()) dialog->SetFileTypes(static_cast<UINT>(specs.size()), specs.data());
  // "march" under the filter "CSV" is saved as "march.csv", as the filter says.
  if (save && !filters.empty() && !filters.front().extensions.empty() &&
      filters.front().extensions.front() != "*")
    dialog->SetDefaultExtension(widen(filters.front().extensions.front()).c_str());
}

void set_start(IFileDialog* dialog, const std::filesystem::path& given, bool save) {
  std::filesystem::path folder = given;
  // A save path that is not an existing folder is split: "C:\out\march.csv" proposes march.csv and
  // starts in C:\out. An existing folder is opened with no name proposed.
  if (save && !std::filesystem::is_directory(given)) {
    dialog->SetFileName(given.filename().c_str());
    folder = given.parent_path();
  }
  com_ptr<IShellItem> item;
  // A folder the shell cannot resolve is passed over, and the dialog keeps its own start.
  if (!folder.empty() && SUCCEEDED(SHCreateItemFromParsingName(folder.c_str(), nullptr, IID_IShellItem,
                                                               reinterpret_cast<void**>(item.put()))))
    dialog->SetFolder(item.get());
}

} // namespace

void set_up_file_dialog(IFileDialog* dialog, const file_dialog_request& request) {
  FILEOPENDIALOGOPTIONS options = 0;
  // Starts from the dialog's current flags, so that those not named here stay set.
  dialog->GetOptions(&options);
  options |= FOS_FORCEFILESYSTEM | (request.save ? FOS_OVERWRITEPROMPT : FOS_FILEMUSTEXIST);
  if (request.directory) options |= FOS_PICKFOLDERS;
  if (request.multiple) options |= FOS_ALLOWMULTISELECT;
  dialog->SetOptions(options);
  dialog->SetTitle(widen(request.title).c_str());
  set_filters(dialog, request.filters, request.save);
  if (!request.default_path.empty()) set_start(dialog, widen(request.default_path), request.save);
}

std::vector<std::filesystem::path> picked_in(IFileDialog* dialog, bool save) {
  std::vector<std::filesystem::path> picked;
  auto take = [&picked](IShellItem* item) {
    if (std::wstring path = path_of(item); !path.empty()) picked.emplace_back(std::move(path));
  };
  // The pointer is borrowed, so retain adds the reference that com_ptr later releases. GetResults
  // belongs to open dialogs and covers multiple selection; a save answers through GetResult.
  if (auto open = com_ptr<IFileDialog>::retain(dialog).as<IFileOpenDialog>(); open && !save) {
    com_ptr<IShellItemArray> items;
    DWORD count = 0;
    if (SUCCEEDED(open->GetResults(items.put())) && SUCCEEDED(items->GetCount(&count))) {
      for (DWORD i = 0; i < count; ++i) {
        com_ptr<IShellItem> item;
        if (SUCCEEDED(items->GetItemAt(i, item.put()))) take(item.get());
      }
    }
  } else {
    com_ptr<IShellItem> item;
    if (SUCCEEDED(dialog->GetResult(item.put()))) take(item.get());
  }
  return picked;
}

} // namespace zarim::shell::win
