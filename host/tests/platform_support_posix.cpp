/*
 * Implements the test helpers for Linux: libsecret stores raw credentials, while waitpid, kill and
 * /proc tell the state of a process. Both waits poll every 10 ms against a steady-clock deadline,
 * so changes of the system time do not affect them.
 */
#include "platform_support.hpp"

#include "shell/credential_store.hpp"
#include "shell/gtk/secret_schema.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>

namespace zarim::testing {

using shell::secure_text_schema;

void write_raw_entry(std::string_view key, std::span<const unsigned char> stored) {
  const std::string k(key);
  // The length is passed explicitly, so the bytes need be neither text nor zero-terminated.
  SecretValue* value = secret_value_new(reinterpret_cast<const gchar*>(stored.data()),
                                        static_cast<gssize>(stored.size()), "text/plain");
  GHashTable* attributes = secret_attributes_build(secure_text_schema(), "service", shell::credential_service,
                                                   "key", k.c_str(), nullptr);
  GError* failure = nullptr;
  secret_password_storev_binary_sync(secure_text_schema(), attributes, SECRET_COLLECTION_DEFAULT, "raw",
                                     value, nullptr, &failure);
  g_hash_table_unref(attributes);
  secret_value_unref(value);
  if (failure) {
    // Copied before g_error_free, which frees the text along with the error.
    std::string message = failure->message;
    g_error_free(failure);
    throw std::runtime_error(message);
  }
}

std::size_t longest_storable_key() { return shell::credential_key_limit; }

std::span<const unsigned char> undecodable_secret() {
  // 0xE9 opens a three-byte UTF-8 sequence, but the 'l' after it is no continuation byte.
  static const unsigned char latin1[] = {'c', 0xE9, 'l', 'e'};
  return latin1;
}

void set_variable(const std::string& name, const std::string& value) {
  ::setenv(name.c_str(), value.c_str(), 1);
}

// Orphans adopted this way become children of this process, which lets waitpid in ended reap them.
void adopt_orphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }

namespace {

bool ended(pid_t pid) {
  int status = 0;
  // WNOHANG keeps the poll from blocking. The result is the pid once the child has ended, 0 while
  // it runs and -1 if it is not a child of this process. A successful call also uses up the exit
  // status.
  const pid_t reaped = ::waitpid(pid, &status, WNOHANG);
  if (reaped == pid) return true;
  if (reaped == 0) return false;
  // Not ours to reap: gone, or a zombie waiting for another parent.
  if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  // The line begins with pid, name in parentheses and state letter, where Z is a zombie and X is
  // dead. A failed read means the process went away after the kill check.
  std::string pid_field, name, state;
  stat >> pid_field >> name >> state;
  return !stat || state == "Z" || state == "X";
}

} // namespace

bool process_ends_within(std::uint32_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (ended(static_cast<pid_t>(pid))) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void wait_until_connector_waits(std::uint32_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream wchan("/proc/" + std::to_string(pid) + "/wchan");
    std::string waiting_in;
    wchan >> waiting_in;
    // wchan names the kernel function a process sleeps in. Without a match the wait just returns
    // after 10 s.
    if (waiting_in.find("pause") != std::string::npos) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::string missing_program_text() { return std::strerror(ENOENT); }

} // namespace zarim::testing
