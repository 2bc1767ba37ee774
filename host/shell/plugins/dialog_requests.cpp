/*
 * Turns the JSON arguments of dialog, notification and exit calls into plain request structures,
 * so that the platform code never touches JSON. Each reader starts from a structure holding the
 * defaults, overwrites the fields the page gave, and returns the first error it meets instead of a
 * partly filled request. The small take_ helpers share one convention: an absent key keeps the
 * default, while a value that cannot be read is an error.
 */
#include "shell/plugins/dialog_requests.hpp"

namespace zarim::shell {
namespace {

// Reads the optional text `key` into `out`, which keeps its value when the key is absent.
std::expected<void, error> take_text(const command_args& args, std::string_view key, std::string& out) {
  // Two layers come back: the outer one fails when the value cannot be read, the inner one is
  // empty when the key is absent.
  auto value = args.optional_text(key);
  if (!value) return std::unexpected(std::move(value.error()));
  if (*value) out = **value;
  return {};
}

// The counterpart of take_text for booleans; `out` keeps its value when the key is absent.
std::expected<void, error> take_flag(const command_args& args, std::string_view key, bool& out) {
  auto value = args.optional_flag(key);
  if (!value) return std::unexpected(std::move(value.error()));
  if (*value) out = **value;
  return {};
}

// [{name, extensions: ["pdf", ...]}]
std::expected<std::vector<file_filter>, error> read_filters(const command_args& args,
                                                            std::string_view command) {
  std::vector<file_filter> out;
  const nlohmann::json* filters = args.optional("filters");
  if (!filters) return out;
  // Built once up front, as every fault in the list, however deep, is answered with this same
  // message.
  const error malformed = args.invalid("filters", "expected a list of {name, extensions}");
  if (!filters->is_array()) return std::unexpected(malformed);
  for (const nlohmann::json& entry : *filters) {
    if (!entry.is_object()) return std::unexpected(malformed);
    // Wrapping the entry lets the argument readers work on its fields. Their own errors are
    // dropped for `malformed`, which names the argument the page really passed.
    const command_args fields(entry, command);
    file_filter filter;
    if (auto name = take_text(fields, "name", filter.name); !name) return std::unexpected(malformed);
    // Both fields may be missing: the filter then has an empty name or no extensions, and is still
    // kept.
    if (const nlohmann::json* extensions = fields.optional("extensions")) {
      if (!extensions->is_array()) return std::unexpected(malformed);
      for (const nlohmann::json& extension : *extensions) {
        if (!extension.is_string()) return std::unexpected(malformed);
        filter.extensions.push_back(extension.get<std::string>());
      }
    }
    out.push_back(std::move(filter));
  }
  return out;
}

} // namespace

std::expected<file_dialog_request, error> read_file_dialog(const invoke_payload& payload, bool save) {
  const std::string_view command = save ? "save" : "open";
  const command_args args(payload, command);
  file_dialog_request r;
  r.save = save;
  // Set before the title is read, so that take_text replaces it only when the page gives one.
  r.title = save ? "Save" : "Open";
  // Each step runs only while the ones before it succeeded, so `read` ends up holding the first
  // error and one test after the chain is enough.
  std::expected<void, error> read = take_text(args, "title", r.title);
  if (read) read = take_text(args, "defaultPath", r.default_path);
  // A save names one file, so these two are not even looked at for it and remain false whatever
  // the page sends.
  if (read && !save) read = take_flag(args, "directory", r.directory);
  if (read && !save) read = take_flag(args, "multiple", r.multiple);
  if (read) read = take_flag(args, "recursive", r.recursive);
  if (!read) return std::unexpected(std::move(read.error()));
  auto filters = read_filters(args, command);
  if (!filters) return std::unexpected(std::move(filters.error()));
  r.filters = std::move(*filters);
  return r;
}

std::expected<message_dialog_request, error> read_message_dialog(const invoke_payload& payload) {
  const command_args args(payload, "message");
  message_dialog_request r;
  // The message is the one required field; title and kind may be left out.
  auto message = args.text("message");
  if (!message) return std::unexpected(std::move(message.error()));
  r.message = *message;
  std::string kind;
  std::expected<void, error> read = take_text(args, "title", r.title);
  if (read) read = take_text(args, "kind", kind);
  if (!read) return std::unexpected(std::move(read.error()));
  // An absent or unknown kind falls through to info and is not an error.
  r.level = kind == "error"     ? message_dialog_request::kind::error
            : kind == "warning" ? message_dialog_request::kind::warning
                                : message_dialog_request::kind::info;
  return r;
}

std::expected<notification_request, error> read_notification(const invoke_payload& payload) {
  const command_args call_args(payload, "notify");
  const nlohmann::json* options = call_args.optional("options");
  // When `options` is an object it replaces the arguments altogether: a title beside it is
  // ignored, not merged. Anything else under that key is passed over and the arguments themselves
  // are read.
  const command_args args = options && options->is_object() ? command_args(*options, "notify") : call_args;
  notification_request r;
  std::expected<void, error> read = take_text(args, "title", r.title);
  if (read) read = take_text(args, "body", r.body);
  if (!read) return std::unexpected(std::move(read.error()));
  return r;
}

std::expected<int, error> read_exit_code(const invoke_payload& payload) {
  const command_args args(payload, "exit");
  const nlohmann::json* given = args.optional("code");
  if (!given) return 0;
  // Text such as "1" and fractions such as 1.5 are refused rather than converted.
  if (!given->is_number_integer()) return std::unexpected(args.invalid("code", "expected an integer"));
  return given->get<int>();
}

} // namespace zarim::shell
