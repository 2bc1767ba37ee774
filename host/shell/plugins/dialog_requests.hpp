#pragma once

#include "shell/command_args.hpp"
#include "shell/error.hpp"

#include <expected>
#include <string>
#include <vector>

namespace zarim::shell {

// What the pages ask of the dialog, notification and process plug-ins, read the same way for every
// backend; each backend shows them with its own toolkit.

struct file_filter {
  std::string name;
  /// Without the dot: "pdf".
  std::vector<std::string> extensions;
};

// dialog|open and dialog|save.
struct file_dialog_request {
  bool save = false;
  /// "Open" or "Save" when the page gives none.
  std::string title;
  /// A folder instead of files (open only).
  bool directory = false;
  /// Several files (open only).
  bool multiple = false;
  /// A picked folder admits everything below it.
  bool recursive = false;
  /// For save a file name or path, for open a folder; empty: the toolkit's choice.
  std::string default_path;
  std::vector<file_filter> filters;
};

std::expected<file_dialog_request, error> read_file_dialog(const invoke_payload& payload, bool save);

// dialog|message.
struct message_dialog_request {
  enum class kind {
    /// The default.
    info,
    warning,
    error,
  };
  std::string message;
  std::string title;
  kind level = kind::info;
};

std::expected<message_dialog_request, error> read_message_dialog(const invoke_payload& payload);

// notification|notify: the fields of `options`, or of the arguments themselves.
struct notification_request {
  std::string title;
  std::string body;
};

std::expected<notification_request, error> read_notification(const invoke_payload& payload);

// process|exit: the code to end with, 0 when the page gives none.
std::expected<int, error> read_exit_code(const invoke_payload& payload);

} // namespace zarim::shell
