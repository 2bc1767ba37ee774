/*
 * Passes events from the sender copies to one receiver through a single slot guarded by a mutex.
 * send() waits for the slot to be empty and recv() for it to be full, and each wakes the other
 * through one shared condition variable. An end that goes away sets its flag in the slot, which
 * releases the waits on the other side.
 */
#include "shell/child_events.hpp"

#include <condition_variable>
#include <mutex>

namespace zarim::shell {
namespace detail {

struct child_event_slot {
  std::mutex lock;
  std::condition_variable changed;
  std::optional<child_event> event;
  bool senders_gone = false;
  bool receiver_gone = false;
};

// Shared by every copy of a sender; its end closes the channel.
struct child_event_senders {
  explicit child_event_senders(std::shared_ptr<child_event_slot> s) : slot(std::move(s)) {}
  ~child_event_senders() {
    std::lock_guard guard(slot->lock);
    slot->senders_gone = true;
    slot->changed.notify_all();
  }
  std::shared_ptr<child_event_slot> slot;
};

} // namespace detail

bool child_event_sender::send(child_event event) const {
  auto& slot = *group_->slot;
  std::unique_lock guard(slot.lock);
  slot.changed.wait(guard, [&] { return !slot.event || slot.receiver_gone; });
  if (slot.receiver_gone) return false;
  slot.event = std::move(event);
  slot.changed.notify_all();
  return true;
}

child_event_receiver::~child_event_receiver() {
  // A moved-from receiver has no slot, so there is nothing to close.
  if (!slot_) return;
  std::lock_guard guard(slot_->lock);
  slot_->receiver_gone = true;
  slot_->event.reset();
  slot_->changed.notify_all();
}

std::optional<child_event> child_event_receiver::recv() {
  std::unique_lock guard(slot_->lock);
  slot_->changed.wait(guard, [&] { return slot_->event || slot_->senders_gone; });
  // An event left by the last sender is still delivered: senders_gone ends the stream only when
  // the slot is empty.
  if (!slot_->event) return std::nullopt;
  auto event = std::exchange(slot_->event, std::nullopt);
  slot_->changed.notify_all();
  return event;
}

std::pair<child_event_sender, child_event_receiver> make_child_event_channel() {
  auto slot = std::make_shared<detail::child_event_slot>();
  // The receiver holds the slot itself and not the sender group, so it does not keep the channel
  // open.
  return {child_event_sender(std::make_shared<detail::child_event_senders>(slot)),
          child_event_receiver(slot)};
}

} // namespace zarim::shell
