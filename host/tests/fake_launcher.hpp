#pragma once

#include "shell/process_launcher.hpp"

#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zarim::testing {

// A launcher whose children are records: the test ends them, and a shared log shows the order
// of starts and kills.
class fake_launcher final : public shell::process_launcher {
public:
  struct child_record {
    shell::child_command command;
    std::optional<shell::child_event_sender> events;
    bool stdin_open = true;
  };

  std::expected<shell::spawned_child, shell::error> spawn(const shell::child_command& command) override {
    std::lock_guard guard(lock);
    if (fail_next_spawn) return std::unexpected(shell::error{"No such file or directory", 2});
    const std::uint32_t pid = next_pid++;
    auto [sender, receiver] = shell::make_child_event_channel();
    children[pid] = child_record{command, std::move(sender)};
    log.push_back("start " + std::to_string(pid));
    return shell::spawned_child{std::make_unique<child>(*this, pid), std::move(receiver)};
  }

  // Sends one event of child `pid`; blocks until the previous one was taken.
  void send(std::uint32_t pid, shell::child_event event) {
    std::optional<shell::child_event_sender> sender;
    {
      std::lock_guard guard(lock);
      sender = children.at(pid).events;
    }
    sender->send(std::move(event));
  }

  // Reports the end of child `pid` and closes its channel.
  void finish(std::uint32_t pid) {
    send(pid, {shell::child_event::kind::terminated, {}, 0});
    close_channel(pid);
  }

  // Closes the event channel of child `pid` without a termination report.
  void close_channel(std::uint32_t pid) {
    std::lock_guard guard(lock);
    children.at(pid).events.reset();
  }

  // Closes every channel, so every exit watch ends.
  void close_channels() {
    std::lock_guard guard(lock);
    for (auto& [pid, child] : children)
      child.events.reset();
  }

  std::mutex lock;
  std::map<std::uint32_t, child_record> children;
  std::vector<std::string> log;
  std::uint32_t next_pid = 100;
  bool fail_next_spawn = false;
  bool kill_throws = false;
  std::optional<std::string> self_path_error;

protected:
  std::expected<std::filesystem::path, shell::error> executable_path() const override {
    if (self_path_error) return std::unexpected(shell::error{*self_path_error, {}});
    return std::filesystem::path("/opt/zarim/zarim");
  }
  std::string_view program_suffix() const override { return ""; }

private:
  class child final : public shell::child_process {
  public:
    child(fake_launcher& owner, std::uint32_t pid) : owner_(owner), pid_(pid) {}
    ~child() override {
      std::lock_guard guard(owner_.lock);
      owner_.children.at(pid_).stdin_open = false;
      owner_.log.push_back("release " + std::to_string(pid_));
    }
    std::uint32_t pid() const override { return pid_; }
    std::expected<void, shell::error> kill() override {
      std::lock_guard guard(owner_.lock);
      owner_.log.push_back("kill " + std::to_string(pid_));
      if (owner_.kill_throws) throw std::runtime_error("kill failed");
      return {};
    }

  private:
    fake_launcher& owner_;
    std::uint32_t pid_;
  };
};

} // namespace zarim::testing
