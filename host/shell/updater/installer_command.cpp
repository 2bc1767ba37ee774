/*
 * Builds the program and the single parameter string that start an update installer. An NSIS
 * installer is run itself, while an MSI package is given to msiexec; both receive the flags of the
 * configured mode, the configured extra arguments and the host's own arguments for the relaunch.
 */
#include "shell/updater/installer_command.hpp"

namespace zarim::shell::updater {
namespace {

std::string join(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& part : parts) {
    // Nothing is quoted here, so a part that holds blanks must arrive already quoted.
    if (!out.empty()) out += ' ';
    out += part;
  }
  return out;
}

// A Windows Installer property value inside double quotes: inner quotes are doubled.
std::string property_escape(std::string_view value) {
  std::string out;
  for (char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
  return out;
}

std::vector<std::string> nsis_arguments(const config& cfg, const install_context& ctx) {
  std::vector<std::string> args;
  switch (cfg.mode) {
  case install_mode::passive:
    args = {"/P", "/R"};
    break;
  case install_mode::quiet:
    args = {"/S", "/R"};
    break;
  case install_mode::basic_ui:
    break;
  }
  // Quiet mode with the host argument "a b" gives /S /R /UPDATE /ARGS "a b". Basic mode adds no
  // flag of its own.
  args.insert(args.end(), {"/UPDATE", "/ARGS"});
  for (const auto& own : ctx.own_args)
    args.push_back(quote_windows_arg(own));
  args.insert(args.end(), cfg.installer_args.begin(), cfg.installer_args.end());
  return args;
}

std::vector<std::string> msi_arguments(const config& cfg, const install_context& ctx) {
  // Indexed by the value of install_mode, so the order must match the enum: passive 0, quiet 1,
  // basic_ui 2.
  constexpr const char* mode_flags[] = {"/passive", "/quiet", "/qb+"};
  std::vector<std::string> args = {"/i", "\"" + ctx.installer_path + "\"",
                                   mode_flags[static_cast<int>(cfg.mode)], "/promptrestart"};
  args.insert(args.end(), cfg.installer_args.begin(), cfg.installer_args.end());
  args.emplace_back("AUTOLAUNCHAPP=True");
  std::vector<std::string> relaunch;
  for (const auto& own : ctx.own_args)
    relaunch.push_back(quote_windows_arg(own));
  // Two layers of quoting: the arguments a b and c first join to "a b" c, and then the inner
  // quotes are doubled, giving LAUNCHAPPARGS="""a b"" c".
  args.push_back("LAUNCHAPPARGS=\"" + property_escape(join(relaunch)) + "\"");
  return args;
}

} // namespace

std::string quote_windows_arg(std::string_view arg) {
  const bool quote = arg.empty() || arg.find_first_of(" \t/") != std::string_view::npos;
  std::string out;
  if (quote) out += '"';
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
    } else {
      // The run of backslashes is already written once; adding as many again plus one gives 2n+1
      // before the quote, so a\"b becomes a\\\"b.
      if (c == '"') out.append(backslashes + 1, '\\');
      backslashes = 0;
    }
    out += c;
  }
  if (quote) {
    out.append(backslashes, '\\');
    out += '"';
  }
  return out;
}

installer_command make_installer_command(package_kind kind, const config& cfg, const install_context& ctx) {
  if (kind == package_kind::nsis) return {ctx.installer_path, join(nsis_arguments(cfg, ctx))};
  std::string program = ctx.system_root ? *ctx.system_root + "\\System32\\msiexec.exe" : "msiexec.exe";
  return {std::move(program), join(msi_arguments(cfg, ctx))};
}

} // namespace zarim::shell::updater
