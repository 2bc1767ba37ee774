/*
 * Signs data with the minisign program and checks that verify_minisign accepts the genuine
 * signatures and gives a fixed message for each kind of bad input. The key pairs are made once for
 * the whole suite, as each needs a run of that program. `error_of` turns a result into text, empty
 * on success, so acceptance and refusal are compared in the same way. `edited` alters a genuine
 * signature inside its base64 wrapping, so that the change reaches the checks behind the decoding.
 */
#include "shell/updater/minisign.hpp"

#include "support.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

namespace {

using zarim::shell::updater::verify_minisign;
using zarim::test::base64;

class Minisign : public testing::Test {
protected:
  static void SetUpTestSuite() {
    dir_ = new zarim::test::temp_dir;
    // Each pair gets its own sub-folder, since the key files have the same names in both.
    key_ = new zarim::test::minisign_key(dir_->path() / "a");
    other_ = new zarim::test::minisign_key(dir_->path() / "b");
  }
  static void TearDownTestSuite() {
    delete other_;
    delete key_;
    // The folder goes last because both key objects hold paths inside it.
    delete dir_;
  }
  static inline zarim::test::temp_dir* dir_;
  static inline zarim::test::minisign_key* key_;
  static inline zarim::test::minisign_key* other_;
};

const std::string data = "MZ installer bytes \x01\x02";

std::string error_of(std::string_view bytes, const std::string& pubkey, const std::string& signature) {
  auto r = verify_minisign(bytes, pubkey, signature);
  return r ? "" : r.error().message;
}

// Decodes a signature text, lets `edit` change the file's text and encodes it again.
template <typename Edit> std::string edited(const std::string& signature, Edit edit) {
  // Decoded bytes are fewer than the base64 characters that carry them, so a buffer of the text's
  // size is large enough; `length` then gives the real size.
  std::string file(signature.size(), '\0');
  std::size_t length = 0;
  sodium_base642bin(reinterpret_cast<unsigned char*>(file.data()), file.size(), signature.data(),
                    signature.size(), nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL);
  file.resize(length);
  edit(file);
  return base64(file);
}

TEST_F(Minisign, AcceptsBothAlgorithms) {
  EXPECT_EQ(error_of(data, key_->pubkey(), key_->sign(data, false)), "");
  EXPECT_EQ(error_of(data, key_->pubkey(), key_->sign(data, true)), "");
  // Empty content can be signed and accepted too. The "empty data" row further down fails because
  // its signature covers other bytes.
  EXPECT_EQ(error_of("", key_->pubkey(), key_->sign("", true)), "");
}

TEST_F(Minisign, RefusesWhatWasNotSignedByTheKey) {
  const std::string prehashed = key_->sign(data, false);
  const std::string legacy = key_->sign(data, true);
  std::string tampered = data;
  tampered[3] ^= 0x01;
  auto swap_comment = [](std::string& file) {
    // The searched text is 18 characters long, a line break and 17 more, so `at` is the first
    // character of the comment. The signature over the data stays intact; the refusal comes from
    // the second signature in the file, which also covers the comment.
    auto at = file.find("\ntrusted comment: ") + 18;
    file[at] = file[at] == 'x' ? 'y' : 'x';
  };
  struct row {
    const char* name;
    std::string bytes;
    std::string signature;
    std::string pubkey;
    const char* message;
  };
  // Another key has its own message because the key id stored in the signature differs, which is
  // known before the signature itself is checked.
  const row rows[] = {
      {"another key", data, other_->sign(data), key_->pubkey(),
       "The signature was created with a different key than the one provided"},
      {"tampered byte, digest", tampered, prehashed, key_->pubkey(), "The signature verification failed"},
      {"tampered byte, plain", tampered, legacy, key_->pubkey(), "The signature verification failed"},
      {"empty data", "", prehashed, key_->pubkey(), "The signature verification failed"},
      {"tampered trusted comment", data, edited(prehashed, swap_comment), key_->pubkey(),
       "The signature verification failed"},
      {"unknown algorithm", data,
       edited(legacy,
              [](std::string& file) {
                // The signature record is the second line of the file.
                auto start = file.find('\n') + 1, end = file.find('\n', start);
                std::string record = file.substr(start, end - start);
                // A record has 74 bytes: 2 for the algorithm, 8 for the key id and 64 for the
                // signature.
                std::string bytes(74, '\0');
                std::size_t n = 0;
                sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), record.data(),
                                  record.size(), nullptr, &n, nullptr, sodium_base64_VARIANT_ORIGINAL);
                // Turns "Ed" into "EX" and leaves the key id alone, so the refusal is about the
                // algorithm and not about a different key.
                bytes[1] = 'X';
                file.replace(start, end - start, base64(bytes));
              }),
       key_->pubkey(), "the signature uses an unsupported algorithm"},
      {"signature not base64", data, "not*base64", key_->pubkey(), "the signature is not valid base64"},
      {"signature not UTF-8", data, base64("\xff\xfe"), key_->pubkey(),
       "The signature cannot be decoded: it must be the contents of the file made at packaging time"},
      {"signature not a signature file", data, base64("one line"), key_->pubkey(),
       "the signature is not a minisign signature"},
      {"public key not a key file", data, prehashed, base64("comment\nAAAA\n"),
       "the public key is not a minisign Ed25519 public key"},
  };
  for (const auto& r : rows)
    EXPECT_EQ(error_of(r.bytes, r.pubkey, r.signature), r.message) << r.name;
}

} // namespace
