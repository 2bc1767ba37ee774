/*
 * Refuses every update on Linux with a fixed error, using neither of its arguments.
 */
#include "shell/updater/hand_over.hpp"

namespace zarim::shell::updater {

error hand_over(const installer_file&, const config&) {
  return {"Installing updates is not supported on Linux: there is no installer to hand the update over to",
          {}};
}

} // namespace zarim::shell::updater
