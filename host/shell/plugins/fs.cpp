#include "shell/args.hpp"
#include "shell/plugins.hpp"
#include "shell/text.hpp"

#include <chrono>
#include <fstream>
#include <iterator>

namespace zarim::shell {
namespace {

namespace stdfs = std::filesystem;

bool option(const invoke_payload& payload, const char* name) {
  const auto* args = std::get_if<nlohmann::json>(&payload);
  if (!args || !args->is_object()) return false;
  auto options = args->find("options");
  return options != args->end() && options->is_object() && options->value(name, false);
}

[[noreturn]] void fail(const std::string& what, const stdfs::path& path, const std::error_code& ec) {
  throw std::runtime_error(concat("failed to ", what, " ", path.string(), ": ", ec.message()));
}

std::string read_all(const stdfs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) fail("open file at path:", p, std::make_error_code(std::errc::no_such_file_or_directory));
  return {std::istreambuf_iterator<char>(in), {}};
}

void write_all(const stdfs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) fail("write file at path:", p, std::make_error_code(std::errc::io_error));
}

nlohmann::json stat_of(const stdfs::path& p, const stdfs::file_status& link, std::uint64_t size) {
  std::error_code ec;
  auto modified = stdfs::last_write_time(p, ec);
  std::int64_t ms = ec ? 0
                       : std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::file_clock::to_sys(modified).time_since_epoch())
                             .count();
  return {{"isFile", stdfs::is_regular_file(p, ec)},
          {"isDirectory", stdfs::is_directory(p, ec)},
          {"isSymlink", stdfs::is_symlink(link)},
          {"size", size},
          {"mtime", ms}};
}

} // namespace

plugin fs_plugin(std::shared_ptr<fs_scope> scope, downloads_fn downloads) {
  plugin p{.name = "fs", .commands = {}, .configure = {}};
  p.configure = [scope, downloads](const plugin_setup& setup) -> std::expected<void, error> {
    if (!setup.scope) return {};
    return scope->add_entries(*setup.scope, downloads());
  };
  // Each command reads `path`, checks it against the scope and runs on the resolved path.
  auto command = [scope](const char* name, auto run) {
    return [scope, name, run](app_handle&, command_call& call) {
      std::string given = text_arg(call.payload, name, "path");
      auto admitted = scope->check(given);
      if (!admitted) throw std::runtime_error(admitted.error().message);
      call.responder.resolve(run(*admitted, call));
    };
  };
  p.commands["exists"] = command("exists", [](const stdfs::path& path, command_call&) -> nlohmann::json {
    std::error_code ec;
    return stdfs::exists(path, ec);
  });
  p.commands["mkdir"] = command("mkdir", [](const stdfs::path& path, command_call& call) -> nlohmann::json {
    std::error_code ec;
    bool made = option(call.payload, "recursive") ? stdfs::create_directories(path, ec)
                                                  : stdfs::create_directory(path, ec);
    if (ec || (!made && !option(call.payload, "recursive")))
      fail("create directory", path, ec ? ec : std::make_error_code(std::errc::file_exists));
    return nullptr;
  });
  p.commands["read_dir"] = command("read_dir", [](const stdfs::path& path, command_call&) -> nlohmann::json {
    std::error_code ec;
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& e : stdfs::directory_iterator(path, ec)) {
      entries.push_back({{"name", e.path().filename().string()},
                         {"isDirectory", e.is_directory()},
                         {"isFile", e.is_regular_file()},
                         {"isSymlink", e.is_symlink()}});
    }
    if (ec) fail("read directory", path, ec);
    return entries;
  });
  p.commands["read_file"] =
      command("read_file", [](const stdfs::path& path, command_call&) -> nlohmann::json {
        std::string bytes = read_all(path);
        return nlohmann::json(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
      });
  p.commands["read_text_file"] =
      command("read_text_file",
              [](const stdfs::path& path, command_call&) -> nlohmann::json { return read_all(path); });
  p.commands["write_file"] =
      command("write_file", [](const stdfs::path& path, command_call& call) -> nlohmann::json {
        const nlohmann::json& contents = required_arg(call.payload, "write_file", "contents");
        if (!contents.is_array())
          throw std::invalid_argument(
              "invalid args `contents` for command `write_file`: expected a list of bytes");
        std::string bytes;
        bytes.reserve(contents.size());
        for (const auto& b : contents) {
          if (!b.is_number_integer() || b.get<int>() < 0 || b.get<int>() > 255)
            throw std::invalid_argument(
                "invalid args `contents` for command `write_file`: expected a list of bytes");
          bytes.push_back(static_cast<char>(b.get<int>()));
        }
        write_all(path, bytes);
        return nullptr;
      });
  p.commands["write_text_file"] =
      command("write_text_file", [](const stdfs::path& path, command_call& call) -> nlohmann::json {
        write_all(path, text_arg(call.payload, "write_text_file", "contents"));
        return nullptr;
      });
  p.commands["remove"] = command("remove", [](const stdfs::path& path, command_call& call) -> nlohmann::json {
    std::error_code ec;
    if (option(call.payload, "recursive"))
      stdfs::remove_all(path, ec);
    else if (!stdfs::remove(path, ec) && !ec)
      ec = std::make_error_code(std::errc::no_such_file_or_directory);
    if (ec) fail("remove", path, ec);
    return nullptr;
  });
  p.commands["stat"] = command("stat", [](const stdfs::path& path, command_call&) -> nlohmann::json {
    std::error_code ec;
    auto link = stdfs::symlink_status(path, ec);
    if (ec || !stdfs::exists(link))
      fail("get information about", path,
           ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory));
    std::uint64_t size = stdfs::is_regular_file(path, ec) ? stdfs::file_size(path, ec) : 0;
    return stat_of(path, link, size);
  });
  return p;
}

plugin path_plugin(downloads_fn downloads) {
  plugin p{.name = "path", .commands = {}, .configure = {}};
  p.commands["join"] = [](app_handle&, command_call& call) {
    const nlohmann::json& parts = required_arg(call.payload, "join", "paths");
    stdfs::path joined;
    for (const auto& part : parts)
      joined /= part.get<std::string>();
    call.responder.resolve(joined.lexically_normal().string());
  };
  p.commands["normalize"] = [](app_handle&, command_call& call) {
    call.responder.resolve(
        stdfs::path(text_arg(call.payload, "normalize", "path")).lexically_normal().string());
  };
  p.commands["resolve_directory"] = [downloads](app_handle&, command_call& call) {
    std::string directory = text_arg(call.payload, "resolve_directory", "directory");
    if (directory != "download") throw std::runtime_error(concat("unknown directory: ", directory));
    stdfs::path base = downloads();
    if (base.empty()) throw std::runtime_error("the Downloads folder could not be determined");
    const auto* args = std::get_if<nlohmann::json>(&call.payload);
    if (args->contains("path")) base /= text_arg(call.payload, "resolve_directory", "path");
    call.responder.resolve(base.lexically_normal().string());
  };
  return p;
}

} // namespace zarim::shell
