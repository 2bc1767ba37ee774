#include "shell/credential_store.hpp"
#include "shell/gtk/gobject.hpp"
#include "shell/gtk/secret_schema.hpp"
#include "shell/handle.hpp"
#include "shell/utf.hpp"

namespace zarim::shell {
namespace {

using gtk::gerror_ptr;
using secret_value_ptr = handle<SecretValue*, secret_value_unref>;
using hash_table_ptr = handle<GHashTable*, g_hash_table_unref>;

// A service that cannot be reached or is locked is an access failure; anything else the store's own.
error from_gerror(const GError* failure) {
  const bool unreachable = failure->domain == G_DBUS_ERROR || failure->domain == G_IO_ERROR ||
                           (failure->domain == SECRET_ERROR && failure->code == SECRET_ERROR_IS_LOCKED);
  error mapped = unreachable ? credential_access_failure(failure->message)
                             : credential_platform_failure(failure->message);
  mapped.platform_code = failure->code;
  return mapped;
}

// Looks up an entry no key names. A process's first call to the Secret Service opens the
// connection and its session, tens of milliseconds that this spends before any page asks. It is
// asked from the main thread and answered in its loop: the call registers libsecret's and the
// bus's object types, and a first use of them on another thread while the main thread registers
// them for its own bus connection deadlocks both threads in the type system.
void open_service() {
  secret_password_lookup(
      secure_text_schema(), nullptr,
      [](GObject*, GAsyncResult* result, gpointer) {
        GError* raw = nullptr;
        secret_value_ptr nothing(secret_password_lookup_binary_finish(result, &raw));
        gerror_ptr failure(raw);
      },
      nullptr, "service", credential_service, "key", "", nullptr);
}

class secret_service_store final : public credential_store {
public:
  secret_service_store() { open_service(); }

protected:
  std::expected<std::optional<std::string>, error> read_entry(std::string_view key) override {
    const std::string k(key);
    GError* raw = nullptr;
    secret_value_ptr value(secret_password_lookup_binary_sync(secure_text_schema(), nullptr, &raw, "service",
                                                              credential_service, "key", k.c_str(), nullptr));
    gerror_ptr failure(raw);
    if (failure) return std::unexpected(from_gerror(failure.get()));
    if (!value) return std::nullopt;
    gsize size = 0;
    const gchar* bytes = secret_value_get(value.get(), &size);
    std::string_view text(bytes, size);
    if (!is_utf8(text)) return std::unexpected(credential_not_utf8());
    return std::string(text);
  }

  std::expected<void, error> write_entry(std::string_view key, std::string_view value) override {
    const std::string k(key);
    const std::string label = credential_target_name(key);
    secret_value_ptr secret(secret_value_new(value.data(), static_cast<gssize>(value.size()), "text/plain"));
    hash_table_ptr attributes(secret_attributes_build(secure_text_schema(), "service", credential_service,
                                                      "key", k.c_str(), nullptr));
    GError* raw = nullptr;
    secret_password_storev_binary_sync(secure_text_schema(), attributes.get(), SECRET_COLLECTION_DEFAULT,
                                       label.c_str(), secret.get(), nullptr, &raw);
    gerror_ptr failure(raw);
    if (failure) return std::unexpected(from_gerror(failure.get()));
    return {};
  }

  std::expected<void, error> delete_entry(std::string_view key) override {
    const std::string k(key);
    GError* raw = nullptr;
    secret_password_clear_sync(secure_text_schema(), nullptr, &raw, "service", credential_service, "key",
                               k.c_str(), nullptr);
    gerror_ptr failure(raw);
    if (failure) return std::unexpected(from_gerror(failure.get()));
    return {};
  }
};

} // namespace

// One item per key in the default collection, found by the service and the key.
const SecretSchema* secure_text_schema() {
  static const SecretSchema value = {
      "com.pelu.app.SecureText",
      SECRET_SCHEMA_NONE,
      {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}},
      0,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr};
  return &value;
}

std::shared_ptr<credential_store> make_platform_credential_store() {
  return std::make_shared<secret_service_store>();
}

} // namespace zarim::shell
