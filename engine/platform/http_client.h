#pragma once
// HTTP GET over libcurl on one worker thread. Starting a request only queues it, and finished
// requests wait until the main thread polls them, so no frame ever waits on the network.
//
// Every request: http or https only (also after redirects, at most kMaxRedirects of them); a
// request that starts over https is followed to https addresses only, never down to plain http;
// certificates and host names checked; the body capped at maxBytes (a larger answer fails); a cap
// on the total time; loopback addresses never go through a proxy. A status outside 200-299 is a
// failure and its body is dropped. Characters that are not valid in an address (spaces, quotes,
// bytes above 127...) are percent-encoded when the request is sent (EncodeUrl).
//
// Main thread only, except the worker. Up to kMaxActive transfers run at once; the rest wait.
// Nothing waits on the network when a request is cancelled or the client shuts down, not even a
// name lookup in progress.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/http_result.h"

namespace eng {

class HttpClient {
 public:
  using Id = uint64_t;  // 0 is no request

  static constexpr size_t kDefaultMaxBytes = 1u << 20;
  static constexpr double kDefaultTimeoutSeconds = 30;
  static constexpr long kMaxRedirects = 5;
  static constexpr size_t kMaxActive = 8;
  // Requests waiting beyond this are refused (fire-and-forget ones dropped), so a stalled network
  // cannot grow the queue without bound.
  static constexpr size_t kMaxQueued = 2048;

  struct Options {
    double timeoutSeconds = kDefaultTimeoutSeconds;  // whole request, connection included
    size_t maxBytes = kDefaultMaxBytes;
  };

  // Queues a GET whose result Poll hands back. 0 (logged) when the address is not http(s) or the
  // queue is full.
  static Id Get(std::string_view url, const Options& options);
  static Id Get(std::string_view url) { return Get(url, Options{}); }
  // Queues a GET whose answer nobody reads. False (logged) when refused as Get would.
  static bool Send(std::string_view url, const Options& options);
  static bool Send(std::string_view url) { return Send(url, Options{}); }

  // True once the request has finished; `out` then holds its result and the id is forgotten.
  static bool Poll(Id id, HttpResult& out);
  // Stops the request (its transfer is aborted on the worker) and forgets the id.
  static void Cancel(Id id);

  // Requests queued or running, fire-and-forget ones included (benchmarks, tests).
  static size_t Pending();
  // Completed transfers since start, failed ones included.
  static uint64_t Completed();

  // The address with every byte that may not appear in a URL percent-encoded. The scheme and host,
  // reserved characters (":/?@!$&'()*+,;=") and existing "%XX" escapes stay as they are; "#" is
  // encoded, since a fragment is never sent.
  static std::string EncodeUrl(std::string_view url);
  // Whether the address starts with "http://" or "https://" (any case) and has a host.
  static bool IsHttpUrl(std::string_view url);

  // Requests started from now on trust the certificates of this PEM file instead of the system's
  // (tests serving https on loopback); empty goes back to the system's.
  static void SetTrustedCertificates(std::string pemFile);

  // Aborts everything and stops the worker at once (it starts again on the next request).
  static void Shutdown();
};

}  // namespace eng
