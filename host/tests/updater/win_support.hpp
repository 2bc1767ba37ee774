#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zarim::test {

// The local HTTPS server the test runs beside (cmake/wine-https-test.sh).
struct test_server {
  std::string origin;             // https://localhost:PORT
  std::filesystem::path files;    // what it serves, by path
  std::filesystem::path requests; // the request heads it received, blank-line separated
};
const test_server& server();

// Adds the server's certificate authority to the machine's trusted roots for the life of the
// object.
class trusted_test_authority {
public:
  trusted_test_authority();
  ~trusted_test_authority();
  trusted_test_authority(const trusted_test_authority&) = delete;
  trusted_test_authority& operator=(const trusted_test_authority&) = delete;

private:
  std::vector<unsigned char> der_;
};

void write_file(const std::filesystem::path& path, std::string_view bytes);
std::string read_file(const std::filesystem::path& path);

// A minisign key pair made with libsodium; texts as minisign writes them.
class minisign_signer {
public:
  minisign_signer();
  // The base64 text of the public-key file, as the configuration holds it.
  std::string pubkey() const;
  // The base64 text of a signature file over the BLAKE2b-512 digest of `data`.
  std::string sign(std::string_view data, std::string_view trusted_comment = "timestamp:1 file:update") const;

private:
  unsigned char key_id_[8];
  unsigned char public_[32];
  unsigned char secret_[64];
};

} // namespace zarim::test
