/*
 * Starts a child process with its three standard streams on pipes and reports what becomes of it.
 * The launcher makes the pipes, merges the environment and creates the process; watch_child then
 * gets the output pipes with read_output, and a wait for the exit code, and yields the events. The
 * caller receives those events and a windows_child, which can end the process and holds its
 * standard input open. The process handle is shared by the child object and the wait, so it stays
 * valid until both are done.
 */
#include "shell/process_launcher.hpp"
#include "shell/child_watch.hpp"
#include "shell/handle.hpp"
#include "shell/utf.hpp"
#include "shell/win/own_program.hpp"
#include "shell/win/wide_text.hpp"
#include "shell/win/win32_error.hpp"

#include <windows.h>

#include <algorithm>

namespace zarim::shell {
namespace {

void close_handle(HANDLE h) { CloseHandle(h); }
using win_handle = handle<HANDLE, close_handle>;

struct pipe_pair {
  win_handle read;
  win_handle write;
};

// A pipe whose `child_end` (0 read, 1 write) is inherited by the child and the other is not.
std::expected<pipe_pair, error> make_pipe(int child_end) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  if (!CreatePipe(&read, &write, &inherit, 0)) return std::unexpected(from_win32(GetLastError()));
  pipe_pair pipe{win_handle(read), win_handle(write)};
  // CreatePipe makes both ends inheritable, so the host's end has to be excluded afterwards. For
  // `child_end` 0 the child reads and the host keeps the write end. If the child inherited that
  // one too, its input would never end, because it would hold a writer itself.
  HANDLE host_end = child_end == 0 ? write : read;
  if (!SetHandleInformation(host_end, HANDLE_FLAG_INHERIT, 0))
    return std::unexpected(from_win32(GetLastError()));
  return pipe;
}

class windows_child final : public child_process {
public:
  windows_child(std::shared_ptr<win_handle> process, std::uint32_t pid, win_handle stdin_write)
      : process_(std::move(process)), pid_(pid), stdin_(std::move(stdin_write)) {}

  std::uint32_t pid() const override { return pid_; }

  std::expected<void, error> kill() override {
    if (TerminateProcess(process_->get(), 1)) return {};
    // Ending a process that has exited already fails. The code is saved before the wait can change
    // it, and a wait of zero time tells whether the process is gone, which counts as success.
    const DWORD code = GetLastError();
    if (WaitForSingleObject(process_->get(), 0) == WAIT_OBJECT_0) return {};
    return std::unexpected(from_win32(code));
  }

private:
  std::shared_ptr<win_handle> process_;
  std::uint32_t pid_;
  // Nothing is written to it here; the child sees the end of its input when this object is
  // destroyed.
  win_handle stdin_;
};

// Reads one output pipe to its end, forwarding what it reads while the receiver is there.
void read_output(win_handle pipe, child_event::kind what, const child_event_sender& events) {
  char buffer[65536];
  bool forwarding = true;
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(pipe.get(), buffer, sizeof buffer, &n, nullptr)) {
      const DWORD code = GetLastError();
      // A broken pipe is the normal end: every write end has been closed. Other errors are
      // reported if the receiver is still there.
      if (code != ERROR_BROKEN_PIPE && forwarding)
        events.send({child_event::kind::launcher_error, from_win32(code).message, {}});
      return;
    }
    // A writer can send zero bytes, which reads as a success with nothing in it and not as the
    // end.
    if (n == 0) continue;
    // Once a send fails nothing more is sent, but the reading goes on: a pipe left full would
    // block the child on its next write.
    if (forwarding) forwarding = events.send({what, std::string(buffer, n), {}});
  }
}

// Waits for the end; gives the exit code.
std::optional<int> wait_for_exit(HANDLE process) {
  WaitForSingleObject(process, INFINITE);
  DWORD status = 0;
  if (!GetExitCodeProcess(process, &status)) return std::nullopt;
  return static_cast<int>(status);
}

// The search starts at the second character because Windows keeps entries such as "=C:=C:\work",
// whose name is "=C:".
std::wstring_view variable_name(std::wstring_view entry) { return entry.substr(0, entry.find(L'=', 1)); }

bool same_name(std::wstring_view a, std::wstring_view b) {
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()),
                              TRUE) == CSTR_EQUAL;
}

// The host's environment with the command's variables replacing those of the same name (names
// compare without case), as a block sorted by name as CreateProcessW expects.
std::wstring environment_block(const child_command& command) {
  std::vector<std::wstring> added;
  for (const auto& [name, value] : command.env)
    added.push_back(wide(name) + L"=" + wide(value));
  std::vector<std::wstring> entries;
  if (wchar_t* inherited = GetEnvironmentStringsW()) {
    // The block is a row of null-terminated strings and ends with an empty one.
    for (const wchar_t* entry = inherited; *entry; entry += wcslen(entry) + 1) {
      std::wstring_view text(entry);
      // With PATH in the command, an inherited Path is dropped here and the command's entry added
      // below.
      bool replaced = std::ranges::any_of(
          added, [&](const std::wstring& a) { return same_name(variable_name(a), variable_name(text)); });
      if (!replaced) entries.emplace_back(text);
    }
    FreeEnvironmentStringsW(inherited);
  }
  entries.insert(entries.end(), added.begin(), added.end());
  std::ranges::stable_sort(entries, [](const std::wstring& a, const std::wstring& b) {
    auto x = variable_name(a);
    auto y = variable_name(b);
    return CompareStringOrdinal(x.data(), static_cast<int>(x.size()), y.data(), static_cast<int>(y.size()),
                                TRUE) == CSTR_LESS_THAN;
  });
  std::wstring block;
  for (const auto& entry : entries)
    block.append(entry).push_back(L'\0');
  // Each entry has its own null; this further one ends the block.
  block.push_back(L'\0');
  return block;
}

class windows_launcher final : public process_launcher {
public:
  // Each step that fails returns with the handles made so far closed by their owners. The child's
  // ends of the pipes stay open here until this function returns and are then closed. That matters
  // for the output pipes: with a write end left in the host, read_output would never meet their
  // end.
  std::expected<spawned_child, error> spawn(const child_command& command) override {
    auto in = make_pipe(0);
    if (!in) return std::unexpected(in.error());
    auto out = make_pipe(1);
    if (!out) return std::unexpected(out.error());
    auto err = make_pipe(1);
    if (!err) return std::unexpected(err.error());

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in->read.get();
    startup.hStdOutput = out->write.get();
    startup.hStdError = err->write.get();

    const std::wstring program = command.program.wstring();
    std::wstring command_line = L"\"" + program + L"\"";
    std::wstring environment = environment_block(command);
    PROCESS_INFORMATION info{};
    // TRUE lets the child inherit its pipe ends, without which the handles in `startup` would mean
    // nothing to it. The Unicode flag is needed because the environment block is made of wide
    // characters.
    if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                        CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr, &startup,
                        &info))
      return std::unexpected(from_win32(GetLastError()));
    CloseHandle(info.hThread);

    // The wait's lambda takes its own copy of this pointer before it is moved into the child
    // object, so neither depends on the other's lifetime.
    auto process = std::make_shared<win_handle>(info.hProcess);
    auto events = watch_child(std::move(out->read), std::move(err->read), read_output,
                              [process] { return wait_for_exit(process->get()); });
    return spawned_child{
        std::make_unique<windows_child>(std::move(process), info.dwProcessId, std::move(in->write)),
        std::move(events)};
  }

protected:
  std::expected<std::filesystem::path, error> executable_path() const override {
    return win::own_program_path();
  }

  std::string_view program_suffix() const override { return ".exe"; }
};

} // namespace

std::shared_ptr<process_launcher> make_platform_process_launcher() {
  return std::make_shared<windows_launcher>();
}

} // namespace zarim::shell
