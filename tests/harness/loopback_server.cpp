/*
 * Gives tests local servers to talk to: LoopbackServer answers over HTTP or HTTPS and records each
 * request's target, while ResetServer accepts connections and then resets them. Both take a free
 * port in the constructor, so Url works from then on, and both serve from their own thread, which
 * the destructor stops and joins. LoopbackServer serves only after Start; ResetServer serves at
 * once. The recorded targets are shared between threads under a mutex.
 */
#include "tests/harness/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace Pelkin::test {

namespace {
// A throwaway key and self-signed certificate for 127.0.0.1, valid for a day, written once per test
// process into a temporary folder.
struct TestCertificate {
  std::string certFile, keyFile;

  TestCertificate() {
    char tmpl[] = "/tmp/pelkin-tls-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    // The paths stay empty here, which tells the destructor that there is no folder to remove.
    if (!dir) return;
    certFile = std::string(dir) + "/cert.pem";
    keyFile = std::string(dir) + "/key.pem";
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // The field counts from zero, so 2 means X.509 version 3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starting an hour back keeps the certificate valid for a clock that runs slightly behind.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                               -1, 0);
    // Issuer and subject are the same name, and the key below signs its own certificate.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // Clients match an IP host against the alternative names, so the address has to appear there
    // and not just in CN. CA:TRUE lets a client take this same certificate as its trust root.
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, {NID_basic_constraints, "CA:TRUE"}})
      if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value)) {
        X509_add_ext(cert, ext, -1);
        // X509_add_ext stores a copy, so this one is still ours to free.
        X509_EXTENSION_free(ext);
      }
    // The signature covers the names, dates, key and extensions, so it comes after all of them are
    // set.
    X509_sign(cert, key, EVP_sha256());
    if (FILE* f = std::fopen(certFile.c_str(), "w")) {
      PEM_write_X509(f, cert);
      std::fclose(f);
    }
    if (FILE* f = std::fopen(keyFile.c_str(), "w")) {
      PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
      std::fclose(f);
    }
    X509_free(cert);
    EVP_PKEY_free(key);
  }
  ~TestCertificate() {
    std::error_code ec;
    if (!certFile.empty()) std::filesystem::remove_all(std::filesystem::path(certFile).parent_path(), ec);
  }
};

const TestCertificate& Certificate() {
  // Made on the first call and destroyed at process exit, which is when the folder is removed.
  static TestCertificate c;
  return c;
}


std::unique_ptr<httplib::Server> MakeTlsServer() {
  return std::make_unique<httplib::SSLServer>(Certificate().certFile.c_str(), Certificate().keyFile.c_str());
}
}  // namespace

const std::string& LoopbackServer::CertificateFile() { return Certificate().certFile; }

LoopbackServer::LoopbackServer(Scheme scheme)
    : scheme_(scheme),
      server_(scheme == Scheme::Https ? MakeTlsServer() : std::make_unique<httplib::Server>()) {
  httplib::Server& s = *server_;
  s.set_logger([this](const httplib::Request& req, const httplib::Response&) {
    // The logger runs on the server's threads while a test may be reading the list from its own.
    std::lock_guard lock(mutex_);
    targets_.push_back(req.target);
  });
  s.set_keep_alive_max_count(1);  // no idle connection holds up the stop
  s.set_read_timeout(2, 0);
  s.set_write_timeout(2, 0);
  port_ = s.bind_to_any_port("127.0.0.1");
}

LoopbackServer::~LoopbackServer() {
  stopping_ = true;
  // Makes listen_after_bind return, so the join can finish. The thread is not joinable if Start
  // was never called.
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

void LoopbackServer::Start() {
  // The wait below holds the caller until the server reports that it is running.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string LoopbackServer::Url(const std::string& path) const {
  return (scheme_ == Scheme::Https ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + path;
}

std::vector<std::string> LoopbackServer::Targets() {
  std::lock_guard lock(mutex_);
  return targets_;
}

size_t LoopbackServer::RequestCount() {
  std::lock_guard lock(mutex_);
  return targets_.size();
}

ResetServer::ResetServer() {
  fd_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free one; getsockname below reads back which.
  addr.sin_port = 0;
  bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  listen(fd_, 16);
  socklen_t len = sizeof addr;
  getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // The short timeout lets the loop notice stop_ within about 50 ms when no client connects.
      if (poll(&p, 1, 50) <= 0) continue;
      int c = accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      char buf[512];
      pollfd q{c, POLLIN, 0};
      // Waits for the request to arrive before resetting, but at most 500 ms for a client that
      // sends nothing.
      if (poll(&q, 1, 500) > 0) (void)!read(c, buf, sizeof buf);
      linger l{1, 0};  // close with RST instead of FIN
      setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
      close(c);
    }
  });
}

ResetServer::~ResetServer() {
  stop_ = true;
  // Joined before the close, so the thread never polls or accepts on a closed descriptor.
  thread_.join();
  close(fd_);
}

std::string ResetServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace Pelkin::test
