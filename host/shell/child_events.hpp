#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace zarim::shell {

// What a launcher reports about one started child, in the order it happens.
struct child_event {
  enum class kind {
    /// Bytes the child wrote to its standard output.
    stdout_data,
    /// Bytes the child wrote to its standard error.
    stderr_data,
    /// A failure of the launcher itself while watching the child.
    launcher_error,
    /// The process has ended; sent once, last.
    terminated,
  };
  kind what;
  std::string data;
  std::optional<int> exit_code;
};

namespace detail {
struct child_event_slot;
struct child_event_senders;
} // namespace detail

class child_event_receiver;

// Sending end of a child's event channel; copies share it. The channel closes for the receiver
// once every copy is gone.
class child_event_sender {
public:
  // Blocks while the previous event has not been taken. False when the receiver is gone.
  bool send(child_event event) const;

private:
  friend std::pair<child_event_sender, child_event_receiver> make_child_event_channel();
  explicit child_event_sender(std::shared_ptr<detail::child_event_senders> group)
      : group_(std::move(group)) {}
  std::shared_ptr<detail::child_event_senders> group_;
};

// Receiving end: one owner; dropping it releases every blocked sender.
class child_event_receiver {
public:
  child_event_receiver(child_event_receiver&&) noexcept = default;
  child_event_receiver& operator=(child_event_receiver&&) noexcept = default;
  ~child_event_receiver();

  // Waits for the next event; nothing once every sender is gone and no event is left.
  std::optional<child_event> recv();

private:
  friend std::pair<child_event_sender, child_event_receiver> make_child_event_channel();
  explicit child_event_receiver(std::shared_ptr<detail::child_event_slot> slot) : slot_(std::move(slot)) {}
  std::shared_ptr<detail::child_event_slot> slot_;
};

// A channel that holds one event at a time.
std::pair<child_event_sender, child_event_receiver> make_child_event_channel();

} // namespace zarim::shell
