#pragma once

// Where a file the web view downloads lands in the Downloads folder, the same on every platform
// and by the same rules as the pages' own saves there: the suggested name cleaned, and a name
// that is taken numbered rather than replaced.
#include "shell/error.hpp"

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace zarim::shell {

// A name safe to create in a folder on any system: no path, no control, reserved (<>:"|?*) or
// invisible formatting characters, no leading dots, no trailing dots or spaces, at most 180
// UTF-16 units in whole characters (a longer name's stem is cut, its extension kept), and a
// device name of Windows ("CON", "nul.txt", "NUL .txt", "COM¹", "CONIN$") led by "_"; "download"
// when nothing is left. The pages clean the names they save by the same rules.
std::string clean_file_name(std::string_view name);

// Whether Windows opens a device for the UTF-8 name, with or without an extension and with blanks
// before it ("CON", "nul.txt", "NUL .txt", "CONIN$"); the ports count 0 to 9 and the superscripts
// ¹, ² and ³ ("COM0", "LPT¹").
bool windows_device_name(std::string_view name);

// "report (2).pdf" for ("report.pdf", 2); the counter goes last when the name has no extension.
std::string numbered_file_name(std::string_view name, int n);

// The path in `folder` for a download suggested as `suggested`: the cleaned name, or the first
// of its numbered names from 2 up to 199 that nothing in the folder holds yet and no download that
// has not ended was given. A folder the user removed, or one never made, is made. Fails when it
// cannot be, or when all the names are taken.
std::expected<std::filesystem::path, error> download_path(const std::filesystem::path& folder,
                                                          std::string_view suggested);

// Gives back a path `download_path` answered, once its download has ended, however it ended.
void release_download_path(const std::filesystem::path& path);

// What the user is told once a download is complete: "NAME saved to Downloads".
std::string download_notice(const std::filesystem::path& saved);

} // namespace zarim::shell
