#pragma once

#include "base64.hpp"

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <openssl/ssl.h>

#include "shell/updater/http.hpp"

namespace zarim::test {

// A new folder under the system's temporary folder, removed with its contents at the end.
class temp_dir {
public:
  temp_dir();
  ~temp_dir();
  temp_dir(const temp_dir&) = delete;
  temp_dir& operator=(const temp_dir&) = delete;
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

// Runs a shell command line; fails the calling test when it does not exit 0.
void run(const std::string& command);
std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, std::string_view bytes);

// A certificate for "localhost" and 127.0.0.1, self-signed with openssl, made once per program.
struct test_certificate {
  std::filesystem::path cert;
  std::filesystem::path key;
};
const test_certificate& certificate();
// The test certificate trusted for "localhost", the host of `tls_server::url`.
shell::updater::trust localhost_trust();

// A minisign key pair made with the minisign program, without a password.
class minisign_key {
public:
  explicit minisign_key(const std::filesystem::path& dir);
  // The base64 text of the public-key file, as the configuration holds it.
  std::string pubkey() const;
  // The base64 text of a signature file over `data`; `legacy` signs the data itself ("Ed") instead
  // of its digest ("ED").
  std::string sign(std::string_view data, bool legacy = false,
                   const std::string& trusted_comment = "timestamp:1 file:update") const;

private:
  std::filesystem::path dir_;
};

// One HTTP answer, written as raw bytes.
std::string http_answer(int status, std::string_view reason, std::string_view body,
                        std::string_view content_type = "application/json", bool content_length = true);

// An HTTPS server on 127.0.0.1 with a dynamic port, answering fixed raw answers by path, one
// connection at a time; unknown paths get 404.
class tls_server {
public:
  tls_server();
  ~tls_server();
  tls_server(const tls_server&) = delete;
  tls_server& operator=(const tls_server&) = delete;

  void answer(const std::string& path, std::string raw);
  std::string url(std::string_view path) const;
  // The heads of the requests received so far, in order.
  std::vector<std::string> requests() const;
  // The request paths received so far, in order.
  std::vector<std::string> paths() const;

private:
  void serve();
  void handle(int client);

  SSL_CTX* ctx_ = nullptr;
  int listener_ = -1;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> answers_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

} // namespace zarim::test
