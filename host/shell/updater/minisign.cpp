/*
 * Checks downloaded data against a minisign public key and signature, both given as the base64 of
 * the whole file. Each is decoded, split into lines and its base64 record cut into fixed fields.
 * Verification then needs matching key ids, a valid signature over the data or its digest, and a
 * valid second signature that ties the trusted comment to the first. Each failing step ends the
 * check with an error.
 */
#include "shell/updater/minisign.hpp"

#include "shell/updater/failure.hpp"
#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zarim::shell::updater {
namespace {

constexpr std::size_t key_id_size = 8;
constexpr std::string_view trusted_prefix = "trusted comment: ";
constexpr std::string_view verification_failed = "The signature verification failed";

using key_id = std::array<unsigned char, key_id_size>;

struct public_key {
  key_id id;
  std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> key;
};

struct signature_file {
  // Tells whether the signature covers a digest of the data or the data itself.
  bool prehashed;
  key_id id;
  std::array<unsigned char, crypto_sign_BYTES> signature;
  std::string trusted_comment;
  std::array<unsigned char, crypto_sign_BYTES> global_signature;
};

std::optional<std::vector<unsigned char>> base64(std::string_view text) {
  // Four characters give at most three bytes, and the extra three cover a remainder: 10 characters
  // reserve 9 bytes.
  std::vector<unsigned char> out(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  const char* end = nullptr;
  // Given an end pointer, libsodium stops at a foreign character and still reports success, so the
  // end must be compared. As no characters are ignored, a trailing line break also fails.
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size())
    return std::nullopt;
  out.resize(length);
  return out;
}

bool valid_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // The leading bits give the sequence length: 0xC3 shifted right by five is 6, so two bytes. A
    // stray continuation byte such as 0x80 matches no pattern and gives 0.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    // The mask keeps the payload of the lead byte, 0x1F for two bytes. C3 A9 gives 3, then 3 << 6
    // | 0x29, which is 0xE9.
    std::uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 0x2) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Indexed by sequence length, this rejects characters written longer than needed: C0 80
    // decodes to 0, below 0x80. Surrogates and values past 0x10FFFF are refused as well.
    constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

// The lines of a minisign file; "\r\n" endings are accepted.
std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  // A final line break adds no empty line. The results are views into text, which must outlive
  // them.
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    if (line.ends_with('\r')) line.remove_suffix(1);
    out.push_back(line);
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return out;
}

// Decodes a base64 text that must hold UTF-8; `what` names the file for the messages.
std::expected<std::string, error> decode_file(std::string_view encoded, std::string_view what) {
  auto bytes = base64(encoded);
  if (!bytes) return fail("the " + std::string(what) + " is not valid base64");
  std::string text(bytes->begin(), bytes->end());
  if (!valid_utf8(text))
    return fail("The " + std::string(what) +
                " cannot be decoded: it must be the contents of the file made at packaging time");
  return text;
}

std::expected<public_key, error> read_public_key(std::string_view encoded) {
  auto text = decode_file(encoded, "public key");
  if (!text) return std::unexpected(text.error());
  auto l = lines(*text);
  // The first line, a comment, is not examined; the key is in the second.
  if (l.size() < 2) return fail("the public key is not a minisign public-key file");
  auto record = base64(l[1]);
  // The record holds 42 bytes: two for the algorithm, eight for the key id and 32 for the key.
  if (!record || record->size() != 2 + key_id_size + crypto_sign_PUBLICKEYBYTES || (*record)[0] != 'E' ||
      (*record)[1] != 'd')
    return fail("the public key is not a minisign Ed25519 public key");
  public_key out;
  std::ranges::copy_n(record->begin() + 2, key_id_size, out.id.begin());
  std::ranges::copy_n(record->begin() + 2 + key_id_size, out.key.size(), out.key.begin());
  return out;
}

std::expected<signature_file, error> read_signature(std::string_view encoded) {
  auto text = decode_file(encoded, "signature");
  if (!text) return std::unexpected(text.error());
  auto l = lines(*text);
  // The line count is tested first, so the accesses to the third and fourth lines stay in range.
  // Further lines are ignored.
  if (l.size() < 4 || !l[2].starts_with(trusted_prefix))
    return fail("the signature is not a minisign signature");
  auto record = base64(l[1]);
  // Here the record is 74 bytes, with a 64-byte signature behind the same two leading fields.
  if (!record || record->size() != 2 + key_id_size + crypto_sign_BYTES)
    return fail("the signature is not a minisign signature");
  signature_file out;
  if ((*record)[0] != 'E' || ((*record)[1] != 'd' && (*record)[1] != 'D'))
    return fail("the signature uses an unsupported algorithm");
  // "Ed" signs the file itself and "ED" its BLAKE2b digest.
  out.prehashed = (*record)[1] == 'D';
  std::ranges::copy_n(record->begin() + 2, key_id_size, out.id.begin());
  std::ranges::copy_n(record->begin() + 2 + key_id_size, out.signature.size(), out.signature.begin());
  // Copied into a string of its own, since the lines point into text, which ends with this
  // function.
  out.trusted_comment = l[2].substr(trusted_prefix.size());
  auto global = base64(l[3]);
  if (!global || global->size() != crypto_sign_BYTES)
    return fail("the signature is not a minisign signature");
  std::copy(global->begin(), global->end(), out.global_signature.begin());
  return out;
}

bool ed25519_valid(const std::array<unsigned char, crypto_sign_BYTES>& signature,
                   const unsigned char* message, std::size_t length, const public_key& key) {
  return crypto_sign_verify_detached(signature.data(), message, length, key.key.data()) == 0;
}

} // namespace

std::expected<void, error> verify_minisign(std::string_view data, std::string_view pubkey,
                                           std::string_view signature) {
  // sodium_init returns 1 when it has already run, so only a negative result is a failure and
  // repeated calls are fine.
  if (sodium_init() < 0) return fail("the signature library could not be started");
  auto key = read_public_key(pubkey);
  if (!key) return std::unexpected(key.error());
  auto sig = read_signature(signature);
  if (!sig) return std::unexpected(sig.error());
  // The id only selects the key and gives a clearer message; the proof is in the checks below.
  if (sig->id != key->id) return fail("The signature was created with a different key than the one provided");

  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  if (sig->prehashed) {
    std::array<unsigned char, crypto_generichash_BYTES_MAX> digest;
    // Digest size and the absent key must match what minisign signs, an unkeyed 64-byte BLAKE2b
    // hash, or no prehashed signature would verify.
    crypto_generichash(digest.data(), digest.size(), bytes, data.size(), nullptr, 0);
    if (!ed25519_valid(sig->signature, digest.data(), digest.size(), *key)) return fail(verification_failed);
  } else if (!ed25519_valid(sig->signature, bytes, data.size(), *key)) {
    return fail(verification_failed);
  }

  // The second signature covers the 64 raw signature bytes followed by the comment without its
  // prefix, so a 10-byte comment makes a 74-byte message. Without this check the comment could be
  // changed while the data still verified.
  std::string global_message(sig->signature.begin(), sig->signature.end());
  global_message += sig->trusted_comment;
  if (!ed25519_valid(sig->global_signature, reinterpret_cast<const unsigned char*>(global_message.data()),
                     global_message.size(), *key))
    return fail(verification_failed);
  return {};
}

} // namespace zarim::shell::updater
