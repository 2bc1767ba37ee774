#pragma once

namespace pelu_connector {

// Arranges for the process to end as soon as its parent process ends. False when the parent
// is already gone or cannot be watched.
bool end_with_parent();

// Blocks the calling thread until the process is ended from outside.
[[noreturn]] void wait_until_ended();

} // namespace pelu_connector
