/*
 * Runs HTTP for tests on a free loopback port and keeps the target of each logged request, or
 * answers connections with a TCP reset. LoopbackServer binds in its constructor, so the port is
 * known before Start() begins accepting on thread_. The logger runs on the server's threads, so
 * mutex_ guards targets_ against the test thread.
 */
#include "tests/harness/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace Pelkin::test {

LoopbackServer::LoopbackServer() {
  server_.set_logger([this](const httplib::Request& req, const httplib::Response&) {
    std::lock_guard lock(mutex_);
    targets_.push_back(req.target);
  });
  server_.set_keep_alive_max_count(1);  // no idle connection holds up the stop
  server_.set_read_timeout(2, 0);
  server_.set_write_timeout(2, 0);
  port_ = server_.bind_to_any_port("127.0.0.1");
}

LoopbackServer::~LoopbackServer() {
  // Raised before stop(), so a long handler that polls stopping() can return; the join then waits
  // for the server loop, if Start() ever ran.
  stopping_ = true;
  server_.stop();
  if (thread_.joinable()) thread_.join();
}

void LoopbackServer::Start() {
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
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
  // Port 0 lets the kernel choose; getsockname below reads the choice back.
  addr.sin_port = 0;
  bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  listen(fd_, 16);
  socklen_t len = sizeof addr;
  getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // The 50 ms timeout bounds how long the destructor waits for stop_ to be noticed.
      if (poll(&p, 1, 50) <= 0) continue;
      int c = accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      char buf[512];
      pollfd q{c, POLLIN, 0};
      if (poll(&q, 1, 500) > 0) (void)!read(c, buf, sizeof buf);
      linger l{1, 0};  // close with RST instead of FIN
      setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
      close(c);
    }
  });
}

ResetServer::~ResetServer() {
  stop_ = true;
  // Joined before the close, so the loop never polls a closed descriptor.
  thread_.join();
  close(fd_);
}

std::string ResetServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace Pelkin::test
