#pragma once

namespace zarim {

// Builds the application and hands the main thread to the event loop; does not return.
[[noreturn]] void run();

} // namespace zarim
