#pragma once

#include "shell/app_handle.hpp"

#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace zarim::testing {

// An application handle with a state registry, a list of windows and a task pool of one thread
// per task. Tasks are joined when the handle goes.
class fake_app final : public shell::app_handle {
public:
  ~fake_app() override { join_tasks(); }

  shell::state_registry& state() override { return registry; }

  std::vector<std::string> webview_windows_snapshot() const override {
    std::lock_guard guard(lock_);
    log.push_back("snapshot");
    std::vector<std::string> labels;
    for (const auto& [label, open] : windows)
      if (open) labels.push_back(label);
    return labels;
  }

  std::expected<void, shell::error> window_close_request(std::string_view label) override {
    std::lock_guard guard(lock_);
    log.push_back("close " + std::string(label));
    if (refused_close.contains(std::string(label))) return std::unexpected(shell::error{"refused", {}});
    windows[std::string(label)] = false;
    return {};
  }

  std::expected<void, shell::error> set_window_zoom(std::string_view label, double factor) override {
    std::lock_guard guard(lock_);
    if (!windows.contains(std::string(label))) return std::unexpected(shell::error{"window not found", {}});
    zooms[std::string(label)] = factor;
    return {};
  }

  void run_page_callback(std::string, std::uint64_t, nlohmann::json) override {}

  void spawn(std::function<void()> task) override {
    std::lock_guard guard(lock_);
    tasks_.emplace_back(std::move(task));
  }

  void join_tasks() {
    std::deque<std::thread> running;
    {
      std::lock_guard guard(lock_);
      running.swap(tasks_);
    }
    for (auto& t : running)
      if (t.joinable()) t.join();
  }

  // Waits for the task started `index`-th (from 0) to end.
  void join_task(std::size_t index) {
    std::thread* task = nullptr;
    {
      std::lock_guard guard(lock_);
      task = &tasks_.at(index);
    }
    if (task->joinable()) task->join();
  }

  std::size_t task_count() const {
    std::lock_guard guard(lock_);
    return tasks_.size();
  }

  shell::state_registry registry;
  std::map<std::string, bool> windows; // label -> still open
  std::map<std::string, bool> refused_close;
  std::map<std::string, double> zooms; // label -> page zoom set
  mutable std::vector<std::string> log;

private:
  mutable std::mutex lock_;
  std::deque<std::thread> tasks_; // stable addresses for join_task
};

} // namespace zarim::testing
