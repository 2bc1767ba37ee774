#pragma once

#include "shell/app_handle.hpp"
#include "shell/child_events.hpp"

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace zarim {

// Program name of the mail connector, beside the host executable.
inline constexpr std::string_view connector_program = "pelu-connector";

// Starts the connector with these values and records it; a connector recorded before is killed
// once its successor runs. A failed start changes nothing and gives the launcher's error.
std::expected<void, shell::error> start_connector(shell::app_handle& app, std::string_view api_url,
                                                  std::string_view key, std::string_view device);

// Kills and forgets the recorded connector, if any.
void stop_connector(shell::app_handle& app);

// Whether a connector is recorded.
bool connector_running(shell::app_handle& app);

// Takes every event of child `pid`, discarding its output, and clears the record on its
// termination report. Runs on the shell's task pool.
void watch_connector_exit(shell::child_event_receiver events, shell::app_handle& app, std::uint32_t pid);

} // namespace zarim
