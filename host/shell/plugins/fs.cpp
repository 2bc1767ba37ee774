/*
 * Carries out the pages' file commands and their path arithmetic. Every fs command goes through
 * one wrapper, which reads `path`, has the shared scope admit it and runs the operation on the
 * path the scope returned; the operations themselves do no checking. They return either JSON or an
 * error, and the wrapper passes that on as the answer. The scope is filled when the plug-in is
 * configured and can grow later through other holders of the same pointer. The path commands
 * consult no scope, and apart from making the Downloads folder they work on the text alone.
 */
#include "shell/command_args.hpp"
#include "shell/handle.hpp"
#include "shell/plugins.hpp"
#include "shell/text.hpp"
#include "shell/utf.hpp"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cerrno>

#include <chrono>
#include <fstream>
#include <iterator>

namespace zarim::shell {
namespace {

namespace stdfs = std::filesystem;

using result = std::expected<nlohmann::json, error>;

// An entry of the call's `options` object; false when absent.
std::expected<bool, error> option(const command_args& args, std::string_view name, std::string_view command) {
  // An `options` that is not an object counts as absent, but a flag inside it that cannot be read
  // is an error. A caller therefore has to test the result before using the boolean.
  const nlohmann::json* options = args.optional("options");
  if (!options || !options->is_object()) return false;
  auto flag = command_args(*options, command).optional_flag(name);
  if (!flag) return std::unexpected(std::move(flag.error()));
  return flag->value_or(false);
}

// Gives all file errors one form, for example "failed to remove /a/b: " followed by the system's
// description.
std::unexpected<error> failure(std::string_view what, const stdfs::path& path, const std::error_code& ec) {
  return std::unexpected(error{concat("failed to ", what, " ", path.string(), ": ", ec.message())});
}

std::expected<std::string, error> read_all(const stdfs::path& p) {
  // Binary mode keeps line endings as they are in the file, which both read commands need to
  // return its true contents.
  std::ifstream in(p, std::ios::binary);
  if (!in)
    return failure("open file at path:", p, std::make_error_code(std::errc::no_such_file_or_directory));
  return std::string{std::istreambuf_iterator<char>(in), {}};
}

#ifdef O_NOFOLLOW
// Opened without following a final link: one planted after the scope check is refused (ELOOP).
result write_all(const stdfs::path& p, std::string_view bytes) {
  // O_NOFOLLOW covers the last part of the path only. O_TRUNC empties an existing file at once, so
  // a write that fails later leaves it shortened. O_CLOEXEC keeps the descriptor out of programs
  // the host starts, and the umask narrows 0666 for a new file.
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return failure("write file at path:", p, std::error_code(errno, std::generic_category()));
  // Owns the descriptor, so the returns inside the loop need no close of their own.
  const handle<int, ::close, -1> file{fd};
  // write may take fewer bytes than offered: if 4 of 10 are taken, the next round offers the 6
  // from offset 4. With no bytes the loop is skipped and the file stays empty.
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A signal interrupted the call before anything was written, so the same bytes are offered
    // again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return failure("write file at path:", p, std::error_code(errno, std::generic_category()));
    done += static_cast<std::size_t>(n);
  }
  return nullptr;
}
#else
// For platforms without O_NOFOLLOW; the arguments and the result are the same as above.
result write_all(const stdfs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open sets the stream's error state, which write leaves in place, so it is reported
  // here.
  if (!out) return failure("write file at path:", p, std::make_error_code(std::errc::io_error));
  return nullptr;
}
#endif

// Writes the `contents` argument: bytes, or a list of whole numbers from 0 to 255.
result write_contents(const stdfs::path& path, const command_args& args) {
  auto contents = args.value("contents");
  if (!contents) return std::unexpected(std::move(contents.error()));
  // Bytes that arrived as binary are written from where they lie; only the list form has to be
  // gathered into a string first.
  if ((*contents)->is_binary()) {
    const auto& bytes = (*contents)->get_binary();
    return write_all(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  }
  const error not_bytes = args.invalid("contents", "expected a list of bytes");
  if (!(*contents)->is_array()) return std::unexpected(not_bytes);
  std::string bytes;
  bytes.reserve((*contents)->size());
  for (const auto& b : **contents) {
    // The type test comes first because get<int> throws on a value that is not a number. The whole
    // list is checked before write_all opens the file, so a bad element leaves the existing
    // contents alone.
    if (!b.is_number_integer() || b.get<int>() < 0 || b.get<int>() > 255) return std::unexpected(not_bytes);
    bytes.push_back(static_cast<char>(b.get<int>()));
  }
  return write_all(path, bytes);
}

// `link` is the status of the entry itself, taken without following it, while the queries here
// follow links. For a link to a file both isFile and isSymlink are therefore true.
nlohmann::json stat_of(const stdfs::path& p, const stdfs::file_status& link, std::uint64_t size) {
  std::error_code ec;
  auto modified = stdfs::last_write_time(p, ec);
  // The file clock's epoch differs between platforms, so the time is moved to the system clock and
  // given in milliseconds since 1970. A time that cannot be read becomes 0 and does not fail the
  // call.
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

plugin fs_plugin(const std::shared_ptr<fs_scope>& scope, const downloads_fn& downloads) {
  plugin p{.name = "fs", .commands = {}, .configure = {}};
  // The Downloads folder is looked up when the plug-in is configured, not when it is made. Without
  // a scope in the setup the shared scope is left as it is.
  p.configure = [scope, downloads](const plugin_setup& setup) -> std::expected<void, error> {
    if (!setup.scope) return {};
    return scope->add_entries(*setup.scope, downloads());
  };
  // Each command reads `path`, checks it against the scope and runs on the resolved path.
  auto command = [scope](const char* name, auto run) {
    // `run` is copied into the handler, which outlives this function; the lambdas passed in
    // capture nothing.
    return [scope, name, run](app_handle&, command_call& call) {
      const command_args args(call.payload, name);
      auto given = args.text("path");
      if (!given) return call.responder.reject(given.error());
      // From here on only the path the scope returned is used. Going back to the page's own text
      // would act on something other than what was checked.
      auto admitted = scope->check(*given);
      if (!admitted) return call.responder.reject(admitted.error());
      call.responder.answer(run(*admitted, args));
    };
  };
  p.commands["exists"] = command("exists", [](const stdfs::path& path, const command_args&) -> result {
    std::error_code ec;
    // An error while looking counts as "does not exist". A path outside the scope never gets here:
    // it is rejected, not answered with false.
    return stdfs::exists(path, ec);
  });
  p.commands["mkdir"] = command("mkdir", [](const stdfs::path& path, const command_args& args) -> result {
    auto recursive = option(args, "recursive", "mkdir");
    if (!recursive) return std::unexpected(std::move(recursive.error()));
    std::error_code ec;
    // Both functions return false without an error when the directory is already there. With
    // `recursive` that is success; without it, it is turned into file_exists below.
    bool made = *recursive ? stdfs::create_directories(path, ec) : stdfs::create_directory(path, ec);
    if (ec || (!made && !*recursive))
      return failure("create directory", path, ec ? ec : std::make_error_code(std::errc::file_exists));
    return nullptr;
  });
  p.commands["read_dir"] = command("read_dir", [](const stdfs::path& path, const command_args&) -> result {
    std::error_code ec;
    nlohmann::json entries = nlohmann::json::array();
    // If the directory cannot be opened the iterator equals the end, so the body is skipped and
    // `ec` is reported after the loop.
    for (const auto& e : stdfs::directory_iterator(path, ec)) {
      entries.push_back({{"name", e.path().filename().string()},
                         {"isDirectory", e.is_directory()},
                         {"isFile", e.is_regular_file()},
                         {"isSymlink", e.is_symlink()}});
    }
    if (ec) return failure("read directory", path, ec);
    return entries;
  });
  p.commands["read_file"] = command("read_file", [](const stdfs::path& path, const command_args&) -> result {
    auto bytes = read_all(path);
    if (!bytes) return std::unexpected(std::move(bytes.error()));
    // A vector of bytes becomes a JSON list of numbers: a file holding "Hi" is answered as
    // [72,105].
    return nlohmann::json(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
  });
  p.commands["read_text_file"] =
      command("read_text_file", [](const stdfs::path& path, const command_args&) -> result {
        auto text = read_all(path);
        if (!text) return std::unexpected(std::move(text.error()));
        // Replacing the bytes would hand the page a text that no longer matches the file, and
        // saving it back would lose them: such a file is read with read_file.
        if (!is_utf8(*text))
          return failure("read text file at path:", path,
                         std::make_error_code(std::errc::illegal_byte_sequence));
        return std::move(*text);
      });
  p.commands["write_file"] =
      command("write_file", [](const stdfs::path& path, const command_args& args) -> result {
        return write_contents(path, args);
      });
  p.commands["write_text_file"] =
      command("write_text_file", [](const stdfs::path& path, const command_args& args) -> result {
        auto contents = args.text("contents");
        if (!contents) return std::unexpected(std::move(contents.error()));
        // The text is written as given, with no line-ending conversion and no byte order mark
        // added.
        return write_all(path, *contents);
      });
  p.commands["remove"] = command("remove", [](const stdfs::path& path, const command_args& args) -> result {
    auto recursive = option(args, "recursive", "remove");
    if (!recursive) return std::unexpected(std::move(recursive.error()));
    std::error_code ec;
    // remove_all takes a missing path as nothing to do, so a recursive remove of it succeeds. A
    // plain remove reports the same case as no_such_file_or_directory, and fails on a directory
    // that is not empty.
    if (*recursive)
      stdfs::remove_all(path, ec);
    else if (!stdfs::remove(path, ec) && !ec)
      ec = std::make_error_code(std::errc::no_such_file_or_directory);
    if (ec) return failure("remove", path, ec);
    return nullptr;
  });
  p.commands["stat"] = command("stat", [](const stdfs::path& path, const command_args&) -> result {
    std::error_code ec;
    // Looks at the entry without following it, so a link whose target is gone still has a stat.
    auto link = stdfs::symlink_status(path, ec);
    if (ec || !stdfs::exists(link))
      return failure("get information about", path,
                     ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory));
    // Only regular files have a size of their own here; directories and other kinds report 0.
    std::uint64_t size = stdfs::is_regular_file(path, ec) ? stdfs::file_size(path, ec) : 0;
    return stat_of(path, link, size);
  });
  return p;
}

plugin path_plugin(const downloads_fn& downloads) {
  plugin p{.name = "path", .commands = {}, .configure = {}};
  p.commands["join"] = [](app_handle&, command_call& call) {
    const command_args args(call.payload, "join");
    auto parts = args.value("paths");
    if (!parts) return call.responder.reject(parts.error());
    stdfs::path joined;
    for (const auto& part : **parts) {
      if (!part.is_string())
        return call.responder.reject(args.invalid("paths", "expected a list of strings"));
      // An absolute part replaces what was joined so far, as is usual for filesystem paths: "a"
      // then "/b" gives "/b" on POSIX.
      joined /= part.get<std::string>();
    }
    // Normalised by text alone, without looking at the disk: "a", "..", "b" gives "b", even if `a`
    // is a link or does not exist.
    call.responder.resolve(joined.lexically_normal().string());
  };
  p.commands["normalize"] = [](app_handle&, command_call& call) {
    auto path = command_args(call.payload, "normalize").text("path");
    if (!path) return call.responder.reject(path.error());
    call.responder.resolve(stdfs::path(*path).lexically_normal().string());
  };
  p.commands["resolve_directory"] = [downloads](app_handle&, command_call& call) {
    const command_args args(call.payload, "resolve_directory");
    auto directory = args.text("directory");
    if (!directory) return call.responder.reject(directory.error());
    if (*directory != "download") return call.responder.reject(concat("unknown directory: ", *directory));
    auto below = args.optional_text("path");
    if (!below) return call.responder.reject(below.error());
    // Asked afresh on each call, so a folder that moved while the program runs is found.
    stdfs::path base = downloads();
    if (base.empty()) return call.responder.reject("the Downloads folder could not be determined");
    // A Downloads folder the user removed, or one never made, is made for the file about to go there.
    std::error_code made;
    stdfs::create_directories(base, made);
    // create_directories reports no error for a folder that already exists, and the second test
    // makes sure that what stands there is a directory.
    if (made || !stdfs::is_directory(base, made))
      return call.responder.reject(concat("the Downloads folder could not be made: ", base.string()));
    if (*below) base /= **below;
    // Only the base folder is made; with the path "x/y.pdf" the folder `x` is named in the answer
    // but not created.
    call.responder.resolve(base.lexically_normal().string());
  };
  return p;
}

} // namespace zarim::shell
