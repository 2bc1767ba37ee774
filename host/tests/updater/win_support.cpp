/*
 * Gives the Windows updater tests what they share: the location of the running test server,
 * temporary trust in its certificate authority, binary file access and minisign-style signatures.
 * The server's address and folder and the authority's file come from environment variables, and an
 * unset or empty one throws. The trust object keeps the decoded certificate from construction to
 * destruction, so that its destructor can find the same certificate in the root store again. A
 * signer makes a fresh key pair, so its signatures match only the public key taken from the same
 * object.
 */
#include "win_support.hpp"

#include "base64.hpp"

#include <sodium.h>

#include <windows.h>

#include <wincrypt.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zarim::test {
namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value)
    throw std::runtime_error(std::string(name) + " is not set: run through wine-https-test.sh");
  return value;
}

std::string_view bytes_of(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The machine's root store, where Wine's certificate checks look.
HCERTSTORE open_root_store() {
  HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"Root");
  if (!store) throw std::runtime_error("the root certificate store cannot be opened");
  return store;
}

} // namespace

const test_server& server() {
  // Read once, on the first call. If a variable is missing, the exception leaves the static unset
  // and the next call tries again.
  static const test_server s = [] {
    std::filesystem::path folder = environment("ZARIM_TEST_FOLDER");
    return test_server{environment("ZARIM_TEST_SERVER"), folder / "files", folder / "requests.log"};
  }();
  return s;
}

trusted_test_authority::trusted_test_authority() {
  std::string pem = read_file(environment("ZARIM_TEST_CA"));
  DWORD size = 0;
  // With no buffer this call only asks for the decoded length. Bad PEM text is caught by the
  // second call, whose result is checked.
  CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, nullptr, &size, nullptr, nullptr);
  der_.resize(size);
  if (!CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, der_.data(), &size, nullptr, nullptr))
    throw std::runtime_error("the test authority is not a PEM certificate");
  HCERTSTORE store = open_root_store();
  // Replacing lets the add succeed when an earlier process ended without running the destructor
  // and left its copy behind.
  BOOL added = CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, der_.data(), size,
                                                CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
  // Closed before the result is checked, so the throw does not leak the handle.
  CertCloseStore(store, 0);
  if (!added) throw std::runtime_error("the test authority cannot be trusted");
}

trusted_test_authority::~trusted_test_authority() {
  HCERTSTORE store = open_root_store();
  if (PCCERT_CONTEXT ours =
          CertCreateCertificateContext(X509_ASN_ENCODING, der_.data(), static_cast<DWORD>(der_.size()))) {
    // Deleting also frees the found context, so only `ours` is left to free.
    if (PCCERT_CONTEXT found =
            CertFindCertificateInStore(store, X509_ASN_ENCODING, 0, CERT_FIND_EXISTING, ours, nullptr))
      CertDeleteCertificateFromStore(found);
    CertFreeCertificateContext(ours);
  }
  // The web requests' chain engine still holds the store, so closing it writes nothing back.
  CertControlStore(store, 0, CERT_STORE_CTRL_COMMIT, nullptr);
  CertCloseStore(store, 0);
}

void write_file(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

minisign_signer::minisign_signer() {
  // Returns 1 when the library is already initialised, so only a negative result is a failure and
  // several signers can exist.
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
  crypto_sign_keypair(public_, secret_);
  randombytes_buf(key_id_, sizeof key_id_);
}

std::string minisign_signer::pubkey() const {
  // 2 + 8 + 32 = 42 bytes, which become 56 base64 characters; the finished two-line text is then
  // encoded once more as a whole.
  std::string key = "Ed" + std::string(bytes_of(key_id_, 8)) + std::string(bytes_of(public_, 32));
  return base64("untrusted comment: minisign public key\n" + base64(key) + "\n");
}

std::string minisign_signer::sign(std::string_view data, std::string_view trusted_comment) const {
  unsigned char digest[crypto_generichash_BYTES_MAX];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                     nullptr, 0);
  unsigned char signature[crypto_sign_BYTES];
  crypto_sign_detached(signature, nullptr, digest, sizeof digest, secret_);
  // The second signature covers the first one followed by the trusted comment, so neither can be
  // exchanged alone.
  std::string global_input =
      std::string(bytes_of(signature, sizeof signature)) + std::string(trusted_comment);
  unsigned char global[crypto_sign_BYTES];
  crypto_sign_detached(global, nullptr, reinterpret_cast<const unsigned char*>(global_input.data()),
                       global_input.size(), secret_);
  // "ED" marks a signature over the digest, where the key itself carries "Ed". The key id is the
  // one pubkey() writes, which ties the two texts together.
  std::string line =
      "ED" + std::string(bytes_of(key_id_, 8)) + std::string(bytes_of(signature, sizeof signature));
  return base64("untrusted comment: signature\n" + base64(line) +
                "\ntrusted comment: " + std::string(trusted_comment) + "\n" +
                base64(std::string(bytes_of(global, sizeof global))) + "\n");
}

} // namespace zarim::test
