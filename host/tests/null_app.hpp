/*
 * Implements the application interface with empty answers and calls that succeed without doing
 * anything; the state registry alone is real.
 */
#pragma once

#include "shell/app_handle.hpp"

namespace zarim::tests {

// An application with no windows; tasks run at once.
class null_app final : public shell::app_handle {
public:
  shell::state_registry& state() override { return state_; }
  std::vector<std::string> webview_windows_snapshot() const override { return {}; }
  std::expected<void, shell::error> window_close_request(std::string_view) override { return {}; }
  std::expected<void, shell::error> set_window_zoom(std::string_view, double) override { return {}; }
  // Runs the task on the caller's thread before returning, so a caller must not hold a lock the
  // task takes.
  void spawn(std::function<void()> task) override { task(); }
  void run_page_callback(std::string, std::uint64_t, nlohmann::json) override {}

private:
  shell::state_registry state_;
};

} // namespace zarim::tests
