/*
 * Gives the updater tests real surroundings: temporary folders, keys and a certificate made by the
 * minisign and openssl programs, and a local HTTPS server. The server has one thread that accepts
 * a connection, reads the head of a request, sends the stored answer and closes before it takes
 * the next. Tests store answers and read the recorded requests from their own thread, so both are
 * guarded by `mutex_`. The two programs must be installed where the shell finds them.
 */
#include "support.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zarim::test {

temp_dir::temp_dir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zarim-updater-XXXXXX").string();
  // mkdtemp replaces the six X in the buffer itself, so the real path is known only after the
  // call.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

temp_dir::~temp_dir() {
  // The overload with an error code reports a failed removal without throwing, which a destructor
  // must not do.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void run(const std::string& command) {
  int status = std::system((command + " >/dev/null 2>&1").c_str());
  // A failed ASSERT leaves this function only; the caller carries on with the failure recorded.
  ASSERT_EQ(status, 0) << command;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void write_file(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const test_certificate& certificate() {
  // Declared before `made`, whose initializer needs the path. Being static, the folder stays until
  // the program ends, and so do the files.
  static temp_dir dir;
  static test_certificate made = [] {
    test_certificate c{dir.path() / "cert.pem", dir.path() / "key.pem"};
    // -nodes leaves the private key without a password, so the server can load it unattended. The
    // alternative names are needed because TLS clients compare the host with them rather than with
    // the common name.
    run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj "
        "/CN=localhost"
        " -addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout " +
        c.key.string() + " -out " + c.cert.string());
    return c;
  }();
  return made;
}

shell::updater::trust localhost_trust() { return {read_file(certificate().cert), "localhost"}; }

minisign_key::minisign_key(const std::filesystem::path& dir) : dir_(dir) {
  std::filesystem::create_directories(dir_);
  run("minisign -G -W -f -p " + (dir_ / "key.pub").string() + " -s " + (dir_ / "key.sec").string());
}

std::string minisign_key::pubkey() const { return base64(read_file(dir_ / "key.pub")); }

std::string minisign_key::sign(std::string_view data, bool legacy, const std::string& trusted_comment) const {
  // Each call overwrites the same two files. Earlier signatures stay usable because they were
  // returned as text.
  auto file = dir_ / "data.bin";
  write_file(file, data);
  run("minisign -S " + std::string(legacy ? "-l " : "") + "-s " + (dir_ / "key.sec").string() + " -m " +
      file.string() + " -x " + (dir_ / "data.sig").string() + " -t '" + trusted_comment + "'");
  return base64(read_file(dir_ / "data.sig"));
}

std::string http_answer(int status, std::string_view reason, std::string_view body,
                        std::string_view content_type, bool content_length) {
  std::string out = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) + "\r\n";
  out += "Content-Type: " + std::string(content_type) + "\r\nConnection: close\r\n";
  // Without this header the end of the body is marked by the closing of the connection.
  if (content_length) out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  return out + "\r\n" + std::string(body);
}

tls_server::tls_server() {
  ctx_ = SSL_CTX_new(TLS_server_method());
  const auto& c = certificate();
  if (!ctx_ || SSL_CTX_use_certificate_chain_file(ctx_, c.cert.c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(ctx_, c.key.c_str(), SSL_FILETYPE_PEM) != 1)
    throw std::runtime_error("TLS context failed");
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  // The port is left at 0, so the system picks a free one at bind and getsockname reads it back
  // for url().
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listener_, 16) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    throw std::runtime_error("listen failed");
  port_ = ntohs(addr.sin_port);
  // Started last, because the thread uses the context and the listening socket at once.
  thread_ = std::thread([this] { serve(); });
}

tls_server::~tls_server() {
  // On Linux this wakes the thread blocked in accept, which then fails and ends the loop. The
  // socket is closed only after the join, so its number cannot be reused while the thread still
  // works with it.
  shutdown(listener_, SHUT_RDWR);
  thread_.join();
  close(listener_);
  SSL_CTX_free(ctx_);
}

void tls_server::answer(const std::string& path, std::string raw) {
  std::lock_guard lock(mutex_);
  answers_[path] = std::move(raw);
}

std::string tls_server::url(std::string_view path) const {
  return "https://localhost:" + std::to_string(port_) + std::string(path);
}

std::vector<std::string> tls_server::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<std::string> tls_server::paths() const {
  std::vector<std::string> out;
  for (const auto& head : requests()) {
    // In "GET /file HTTP/1.1" the first space is at 3, so the path starts at 4 and ends before the
    // space at 9.
    auto start = head.find(' ') + 1;
    out.push_back(head.substr(start, head.find(' ', start) - start));
  }
  return out;
}

void tls_server::serve() {
  for (;;) {
    int client = accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    handle(client);
    close(client);
  }
}

void tls_server::handle(int client) {
  // A client that goes silent fails a read after 5 seconds; otherwise it would block the single
  // thread, and the destructor's join with it.
  timeval timeout{5, 0};
  setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  SSL* ssl = SSL_new(ctx_);
  SSL_set_fd(ssl, client);
  // A client that breaks off the handshake, for instance because it does not trust the
  // certificate, leaves no entry in the requests.
  if (SSL_accept(ssl) == 1) {
    std::string head;
    char buf[4096];
    // The head may arrive in several pieces, so the blank line is searched for in all that has
    // been read so far.
    while (head.find("\r\n\r\n") == std::string::npos) {
      int n = SSL_read(ssl, buf, sizeof buf);
      if (n <= 0) break;
      head.append(buf, static_cast<std::size_t>(n));
    }
    std::string raw;
    {
      // The lock covers the recording and the copying of the answer. Sending happens outside it,
      // so a slow client does not hold up answer() or requests().
      std::lock_guard lock(mutex_);
      requests_.push_back(head);
      auto start = head.find(' ') + 1;
      auto it = answers_.find(head.substr(start, head.find(' ', start) - start));
      raw = it != answers_.end() ? it->second : http_answer(404, "Not Found", "", "text/plain");
    }
    for (std::size_t sent = 0; sent < raw.size();) {
      int n = SSL_write(ssl, raw.data() + sent, static_cast<int>(raw.size() - sent));
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    // Sends the TLS close message, by which the client can tell a finished answer without a length
    // from a broken connection.
    SSL_shutdown(ssl);
  }
  SSL_free(ssl);
}

} // namespace zarim::test
