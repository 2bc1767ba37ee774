#pragma once

#include <sodium.h>

#include <string>
#include <string_view>

namespace zarim::test {

// Standard base64 with padding, as minisign's files and the configuration hold keys.
inline std::string base64(std::string_view bytes) {
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);
  return out;
}

} // namespace zarim::test
