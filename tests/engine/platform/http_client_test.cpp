// The HTTP worker against real servers on 127.0.0.1.
#include "engine/platform/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/harness/loopback_server.h"

namespace eng {
namespace {

using Pelkin::test::LoopbackServer;
using Pelkin::test::ResetServer;

// Polls as the main thread does, with a real-time bound.
bool WaitFor(HttpClient::Id id, HttpResult& out, double seconds = 10) {
  // The steady clock keeps the bound right even if the system time is changed during a test. On a
  // timeout the function returns false and the result must not be used.
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    // A successful poll also takes the result out of the client, so the caller has to use what is
    // in out; asking again for the same id finds nothing.
    if (HttpClient::Poll(id, out)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = server.server();
    s.Get("/json", [](const httplib::Request&, httplib::Response& r) { r.set_content(R"({"a":1})", "application/json"); });
    s.Get("/html404", [](const httplib::Request&, httplib::Response& r) {
      r.status = 404;
      r.set_content("<html><body>Not here</body></html>", "text/html");
    });
    s.Get("/json500", [](const httplib::Request&, httplib::Response& r) {
      r.status = 500;
      r.set_content(R"({"error":"boom"})", "application/json");
    });
    s.Get("/empty", [](const httplib::Request&, httplib::Response& r) { r.set_content("", "application/json"); });
    // Ten MiB of text plus the JSON around it, sent with its length known in advance.
    s.Get("/huge", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("{\"a\":\"" + std::string(10u << 20, 'x') + "\"}", "application/json");
    });
    // The same size class without a Content-Length header, so the client can notice the excess
    // only by counting bytes as they arrive.
    s.Get("/huge-chunked", [this](const httplib::Request&, httplib::Response& r) {
      r.set_chunked_content_provider("application/json", [this](size_t offset, httplib::DataSink& sink) {
        // The stream ends soon after 10 MiB, or at once when the server is stopping, so that
        // shutdown does not wait for a client that is still reading.
        if (server.stopping() || offset > (10u << 20)) {
          sink.done();
          return true;
        }
        const std::string chunk(64u << 10, 'x');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    // One byte every 50 ms, without end while the server runs. Data keeps arriving, so a timeout
    // on silence would not fire; only a cap on the whole transfer ends it.
    s.Get("/drip", [this](const httplib::Request&, httplib::Response& r) {
      r.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
        if (server.stopping()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return sink.write("{", 1);
      });
    });
    // The route points at itself, so only a limit on the number of redirects gets the client out.
    s.Get("/loop", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/loop"); });
    s.Get("/to-ftp", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("ftp://127.0.0.1/x"); });
    s.Get("/to-json", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/json"); });
    // The server has already decoded the parameters, so the echo shows what it understood rather
    // than what was sent.
    s.Get("/echo", [](const httplib::Request& q, httplib::Response& r) {
      r.set_content(q.get_param_value("ec") + "|" + q.get_param_value("ea"), "text/plain");
    });
    server.Start();
  }
  LoopbackServer server;
};

TEST_F(HttpClientTest, OnlyAFullTwoHundredAnswerWithinTheCapsSucceeds) {
  ResetServer reset;
  struct Case {
    std::string url;
    bool ok;
    std::string body;
    long status;
    double timeout = 10;
  };
  // On failure the body is empty even if the server sent one, while the status keeps the last
  // answer received: 404 for the HTML page, 200 for a body cut off by a cap, 302 for a redirect
  // not followed to its end. Status 0 means no HTTP answer came at all. "/drip" gets a 0.5 s
  // timeout, enough for about ten of its bytes.
  const Case cases[] = {
      {server.Url("/json"), true, R"({"a":1})", 200},
      {server.Url("/to-json"), true, R"({"a":1})", 200},
      {server.Url("/empty"), true, "", 200},
      {server.Url("/html404"), false, "", 404},
      {server.Url("/json500"), false, "", 500},
      {server.Url("/huge"), false, "", 200},
      {server.Url("/huge-chunked"), false, "", 200},
      {server.Url("/drip"), false, "", 200, 0.5},
      {server.Url("/loop"), false, "", 302},
      {server.Url("/to-ftp"), false, "", 302},
      {reset.Url("/x"), false, "", 0},
      {"http://127.0.0.1:9/closed", false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const HttpClient::Id id = HttpClient::Get(c.url, {c.timeout, HttpClient::kDefaultMaxBytes});
    // Id 0 means the request was refused outright, which must not happen to a well-formed address,
    // even one where nobody answers.
    ASSERT_NE(id, 0u);
    HttpResult r;
    ASSERT_TRUE(WaitFor(id, r));
    EXPECT_EQ(r.ok, c.ok) << r.error;
    EXPECT_EQ(r.body, c.body);
    EXPECT_EQ(r.status, c.status);
    // An error text is present exactly when the request failed.
    EXPECT_EQ(r.error.empty(), c.ok);
    EXPECT_FALSE(HttpClient::Poll(id, r)) << "a result is handed over once";
  }
}

TEST_F(HttpClientTest, QueryTextIsPercentEncodedSoTheServerReadsItBack) {
  // The separators '?', '&' and '=' stay, while the space and '#' are encoded. A raw '#' would
  // start a fragment, and the rest would not reach the server.
  EXPECT_EQ(HttpClient::EncodeUrl("http://h/c?ec=Pet Purchased&ea=7#x"), "http://h/c?ec=Pet%20Purchased&ea=7%23x");
  // "%25" is a valid escape and is left alone, so it is not encoded twice. "%zz" is not one, so
  // its '%' becomes "%25". The non-ASCII character is encoded byte by byte, three escapes for its
  // three UTF-8 bytes.
  EXPECT_EQ(HttpClient::EncodeUrl("http://h/a?b=100%25&c=%zz&d=\"\xe5\x9b\xbe\""), "http://h/a?b=100%25&c=%25zz&d=%22%E5%9B%BE%22");
  // The brackets of an IPv6 host must survive; only the path is encoded.
  EXPECT_EQ(HttpClient::EncodeUrl("http://[::1]:80/p q"), "http://[::1]:80/p%20q");
  HttpResult r;
  // "7 + 1" travels as "7%20+%201". The server reads both escapes and the '+' as spaces, which
  // gives the three spaces expected below.
  ASSERT_TRUE(WaitFor(HttpClient::Get(server.Url("/echo?ec=Pet Purchased&ea=7 + 1")), r));
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.body, "Pet Purchased|7   1") << "'+' is left to the receiver, as in any query";
}

TEST_F(HttpClientTest, AddressesOtherThanHttpAreRefusedBeforeAnythingIsSent) {
  // Besides foreign schemes, the list has an empty address, a scheme without a host and a host
  // without a scheme.
  for (const char* url : {"", "ftp://127.0.0.1/", "file:///etc/passwd", "https://", "127.0.0.1/x", "gopher://h/"}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(HttpClient::Get(url), 0u);
    EXPECT_FALSE(HttpClient::Send(url));
  }
}

TEST_F(HttpClientTest, ACancelledRequestIsAbortedAndNeverHandedBack) {
  // The 30 s timeout is longer than the 10 s wait below, so only the cancel can bring Pending to
  // zero in time.
  const HttpClient::Id id = HttpClient::Get(server.Url("/drip"), {30, HttpClient::kDefaultMaxBytes});
  // Gives the worker time to start the transfer, so that the cancel meets a running request rather
  // than a queued one.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  HttpClient::Cancel(id);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (HttpClient::Pending() > 0 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(HttpClient::Pending(), 0u) << "the transfer stopped long before its 30 s cap";
  HttpResult r;
  EXPECT_FALSE(HttpClient::Poll(id, r));
}

TEST_F(HttpClientTest, FireAndForgetRequestsReachTheServer) {
  // Completed counts across tests, so it is compared with its value before; the server is new for
  // each test and starts from zero.
  const uint64_t before = HttpClient::Completed();
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(HttpClient::Send(server.Url("/echo?ec=" + std::to_string(i))));
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The server counts a request after it has answered it, so the last count may trail the client.
  while ((HttpClient::Completed() < before + 20 || server.RequestCount() < 20) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(HttpClient::Completed(), before + 20);
  EXPECT_EQ(server.RequestCount(), 20u);
}

// A request that starts over TLS stays on TLS: a redirect down to plain http is refused before
// anything is sent there; up to https, or from https to https, it is followed.
TEST_F(HttpClientTest, ARedirectFromHttpsDownToPlainHttpIsRefused) {
  LoopbackServer tls(LoopbackServer::Scheme::Https);
  auto& t = tls.server();
  t.Get("/json", [](const httplib::Request&, httplib::Response& r) { r.set_content(R"({"tls":1})", "application/json"); });
  t.Get("/to-tls", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/json"); });
  // An absolute address makes the redirect leave the TLS server; the relative "/json" of "/to-tls"
  // stays on it.
  const std::string plainJson = server.Url("/json");
  t.Get("/to-plain", [plainJson](const httplib::Request&, httplib::Response& r) { r.set_redirect(plainJson); });
  tls.Start();
  const std::string tlsJson = tls.Url("/json");
  // The address is captured by value because this handler belongs to the fixture's server, which
  // outlives the local string.
  server.server().Get("/up-to-tls", [tlsJson](const httplib::Request&, httplib::Response& r) { r.set_redirect(tlsJson); });

  struct Case {
    std::string url;
    bool ok;
    std::string body;
  };
  const Case cases[] = {
      {tls.Url("/json"), true, R"({"tls":1})"},
      {tls.Url("/to-tls"), true, R"({"tls":1})"},
      {server.Url("/up-to-tls"), true, R"({"tls":1})"},
      {tls.Url("/to-plain"), false, ""},
  };
  // The client has to accept the loopback server's certificate, or the https cases would fail
  // before any redirect is looked at. The setting is shared by later requests, so it is changed
  // back after the loop.
  HttpClient::SetTrustedCertificates(LoopbackServer::CertificateFile());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const size_t plainBefore = server.RequestCount();
    HttpResult r;
    ASSERT_TRUE(WaitFor(HttpClient::Get(c.url), r));
    EXPECT_EQ(r.ok, c.ok) << r.error;
    EXPECT_EQ(r.body, c.body);
    if (!c.ok) {
      EXPECT_NE(r.error.find("refused"), std::string::npos) << "[" << r.error << "]";
      EXPECT_EQ(server.RequestCount(), plainBefore) << "nothing went out in clear";
    }
  }
  HttpClient::SetTrustedCertificates("");
}

}  // namespace
}  // namespace eng
