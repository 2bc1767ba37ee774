/*
 * Starts a child process with piped standard streams and reports its output and its end as events.
 * The spawn call makes three pipes, runs the program with the host's adjusted environment, then
 * passes the read ends of output and error, along with the read loop and the exit wait, to
 * watch_child. The returned child object keeps the write end of the input pipe. It shares one
 * locked process state with the exit wait, which decides whether a kill may still use the process
 * id.
 */
#include "shell/process_launcher.hpp"
#include "shell/child_watch.hpp"
#include "shell/handle.hpp"
#include "shell/text.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_set>

extern char** environ;

namespace zarim::shell {
namespace {

void close_fd(int fd) { ::close(fd); }
using fd_handle = handle<int, close_fd, -1>;

error from_errno(int code) { return {std::strerror(code), code}; }

struct pipe_pair {
  fd_handle read;
  fd_handle write;
};

std::expected<pipe_pair, error> make_pipe() {
  int fds[2];
  // Close-on-exec keeps these descriptors out of other programs the host starts; a stray copy of a
  // write end would hold back the reader's end of file. The copies dup2 makes in the child don't
  // carry the flag.
  if (::pipe2(fds, O_CLOEXEC) != 0) return std::unexpected(from_errno(errno));
  return pipe_pair{fd_handle(fds[0]), fd_handle(fds[1])};
}

// The process, shared by the host's child object and the waiter thread. The lock orders the
// kill against the reaping, so a kill never reaches a recycled process id.
struct process_state {
  explicit process_state(pid_t p) : pid(p) {}
  const pid_t pid;
  std::mutex lock;
  // Changed only under the lock. Once true, the system may give the pid to another process.
  bool reaped = false;
};

class posix_child final : public child_process {
public:
  posix_child(std::shared_ptr<process_state> state, fd_handle stdin_write)
      : state_(std::move(state)), stdin_(std::move(stdin_write)) {}

  std::uint32_t pid() const override { return static_cast<std::uint32_t>(state_->pid); }

  std::expected<void, error> kill() override {
    std::lock_guard guard(state_->lock);
    // A child that has already ended and been reaped counts as killed, so the caller gets success.
    if (state_->reaped) return {};
    if (::kill(state_->pid, SIGKILL) != 0) return std::unexpected(from_errno(errno));
    return {};
  }

private:
  std::shared_ptr<process_state> state_;
  // Held so the child's standard input stays open; the child reads end of file once this end is
  // closed.
  fd_handle stdin_;
};

// Reads one output pipe to its end, forwarding what it reads while the receiver is there.
void read_output(fd_handle pipe, child_event::kind what, const child_event_sender& events) {
  char buffer[65536];
  bool forwarding = true;
  for (;;) {
    ssize_t n = ::read(pipe.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (forwarding) events.send({child_event::kind::launcher_error, std::strerror(errno), {}});
      return;
    }
    if (n == 0) return;
    // After a refused send the loop goes on reading and drops the data, since a child writing to a
    // full pipe would block. Chunks follow the reads, so a line or a multi-byte character can be
    // split between two events.
    if (forwarding) forwarding = events.send({what, std::string(buffer, static_cast<std::size_t>(n)), {}});
  }
}

// Waits for the end without reaping, then reaps under the lock; gives the exit code.
std::optional<int> wait_for_exit(process_state& state) {
  siginfo_t info{};
  // WNOWAIT leaves the ended child as a zombie, which keeps its pid reserved. The long wait
  // happens outside the lock, so kill() can get in meanwhile.
  while (::waitid(P_PID, static_cast<id_t>(state.pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
  int status = 0;
  {
    std::lock_guard guard(state.lock);
    while (::waitpid(state.pid, &status, 0) < 0 && errno == EINTR) {
    }
    state.reaped = true;
  }
  // An exit with 3 gives 3; an end by a signal, such as SIGKILL from kill(), gives no code.
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return std::nullopt;
}

// The host's environment with `overrides` replacing variables of the same name, appended in order.
std::vector<std::string> child_environment(const child_command& command) {
  std::unordered_set<std::string_view> replaced;
  for (const auto& [name, value] : command.env)
    replaced.insert(name);
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    std::string_view text(*entry);
    // For "PATH=/bin" the name compared is "PATH"; an entry without '=' is compared whole.
    if (!replaced.contains(text.substr(0, text.find('=')))) entries.emplace_back(text);
  }
  for (const auto& [name, value] : command.env)
    entries.push_back(concat(name, "=", value));
  return entries;
}

class posix_launcher final : public process_launcher {
public:
  std::expected<spawned_child, error> spawn(const child_command& command) override {
    auto in = make_pipe();
    if (!in) return std::unexpected(in.error());
    auto out = make_pipe();
    if (!out) return std::unexpected(out.error());
    auto err = make_pipe();
    if (!err) return std::unexpected(err.error());

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in->read.get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out->write.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err->write.get(), STDERR_FILENO);
    // Actions run in the order added, so the three streams are in place before everything from
    // descriptor 3 up is closed.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    std::vector<std::string> env = child_environment(command);
    std::vector<char*> envp;
    for (auto& entry : env)
      envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = command.program.string();
    char* argv[] = {program.data(), nullptr};

    pid_t pid = 0;
    // The error number is the return value, not errno. The path is used as given, without a PATH
    // search.
    int failed = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return std::unexpected(from_errno(failed));

    auto state = std::make_shared<process_state>(pid);
    // The lambda copies the shared pointer, so the state outlives whichever of the two holders
    // goes first.
    auto events = watch_child(std::move(out->read), std::move(err->read), read_output,
                              [state] { return wait_for_exit(*state); });
    return spawned_child{std::make_unique<posix_child>(std::move(state), std::move(in->write)),
                         std::move(events)};
  }

protected:
  std::expected<std::filesystem::path, error> executable_path() const override {
    std::error_code failed;
    auto self = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) return std::unexpected(error{failed.message(), failed.value()});
    return self;
  }

  std::string_view program_suffix() const override { return ""; }
};

} // namespace

std::shared_ptr<process_launcher> make_platform_process_launcher() {
  return std::make_shared<posix_launcher>();
}

} // namespace zarim::shell
