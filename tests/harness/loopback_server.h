#pragma once
// A real HTTP server on 127.0.0.1 at a free port, run on a thread of its own for the length of a
// test, plus a listener that resets every connection. Handlers are cpp-httplib's.
#include <httplib.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Pelkin::test {

class LoopbackServer {
 public:
  enum class Scheme { Http, Https };
  // Https serves TLS with a certificate for 127.0.0.1 made for this test process (CertificateFile).
  explicit LoopbackServer(Scheme scheme = Scheme::Http);
  ~LoopbackServer();  // stops the server; waits for running handlers
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& server() { return *server_; }
  // Starts listening (after the handlers are set).
  void Start();
  int port() const { return port_; }
  // "http://127.0.0.1:PORT" + path ("https://..." for an Https server).
  std::string Url(const std::string& path) const;

  // Every request target ("/path?query", as sent) received so far, oldest first.
  std::vector<std::string> Targets();
  size_t RequestCount();

  // Set while the server stops: long handlers end early.
  bool stopping() const { return stopping_.load(); }

  // The PEM file of the self-signed certificate the Https servers present; a client that trusts it
  // (and nothing else) talks to them with full verification.
  static const std::string& CertificateFile();

 private:
  Scheme scheme_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::vector<std::string> targets_;
  std::atomic<bool> stopping_{false};
};

// Accepts connections and closes each at once with a reset.
class ResetServer {
 public:
  ResetServer();
  ~ResetServer();
  int port() const { return port_; }
  std::string Url(const std::string& path) const;

 private:
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace Pelkin::test
