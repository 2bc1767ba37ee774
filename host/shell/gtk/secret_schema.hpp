#pragma once

#include <libsecret/secret.h>

namespace zarim::shell {

// Shape of the secure text store's items: attributes "service" and "key".
const SecretSchema* secure_text_schema();

} // namespace zarim::shell
