/*
 * Hands each accepted request to a background thread that drives libcurl's multi interface. Queue
 * puts a job in incoming_, the worker loop in Run moves it to its private waiting list and then
 * into a running transfer, and Deliver leaves the result in done_ until Poll takes it. The mutex
 * is held just long enough to move entries between these containers, never while curl performs or
 * waits, and curl_multi_wakeup cuts the wait short when there is news. wanted_ decides whether a
 * result is still worth keeping. The thread starts with the first accepted request, and Stop must
 * join it before the shared state is reset.
 */
#include "engine/platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"

namespace eng {
namespace {

struct Job {
  HttpClient::Id id = 0;
  std::string url;  // encoded
  HttpClient::Options options;
  bool wantResult = false;
  std::string trustedCertificates;  // empty: the system's
};

// One running transfer; owned by the worker.
struct Transfer {
  Job job;
  CURL* easy = nullptr;
  std::string body;
  // Counted apart from body, which stays empty when nobody wants the result, so the size cap holds
  // for those requests too.
  size_t received = 0;
  // Tells our own abort in OnBody from other write errors; Outcome checks it first.
  bool tooBig = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

bool StartsSecure(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  return url.size() >= kScheme.size() && std::equal(kScheme.begin(), kScheme.end(), url.begin(), [](char a, char b) {
           return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
         });
}

// Refuses a chunk as a whole before storing it. With maxBytes 1000 and 900 received, 100 more
// bytes pass, while 200 more would make 1100 and stop the transfer. A body of exactly maxBytes is
// accepted.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (t->received + bytes > t->job.options.maxBytes) {
    t->tooBig = true;
    return 0;  // aborts the transfer with CURLE_WRITE_ERROR
  }
  t->received += bytes;
  if (t->job.wantResult) t->body.append(data, bytes);
  return bytes;
}

// State shared by the main thread and the worker. Everything but `multi` (set before the worker
// starts and cleared after it stops) is guarded by `mutex`.
class Worker {
 public:
  ~Worker() { Stop(); }

  HttpClient::Id Queue(std::string_view url, const HttpClient::Options& options, bool wantResult) {
    if (!HttpClient::IsHttpUrl(url)) {
      Log::Warning("HTTP request refused, not an http or https address: \"" + std::string(url.substr(0, 200)) + "\"");
      return 0;
    }
    Job job{0, std::string(url), options, wantResult, {}};  // encoded on the worker
    std::lock_guard lock(mutex_);
    // Copied into the job here, so a later SetTrustedCertificates leaves requests already queued
    // as they were.
    job.trustedCertificates = trustedCertificates_;
    // pending_ includes the running transfers, so the limit covers those and the waiting ones
    // together.
    if (pending_ >= HttpClient::kMaxQueued) {
      // One warning for each spell of refusals: the flag is cleared by the next request that is
      // accepted.
      if (!warnedFull_) Log::Warning("HTTP queue is full; requests are refused until it drains");
      warnedFull_ = true;
      return 0;
    }
    warnedFull_ = false;
    StartLocked();
    job.id = nextId_++;
    if (wantResult) wanted_.insert(job.id);
    ++pending_;
    const HttpClient::Id id = job.id;
    // The worker takes everything queued when it wakes: one wake-up for a burst of requests.
    const bool wake = incoming_.empty();
    incoming_.push_back(std::move(job));
    if (wake) curl_multi_wakeup(multi_);
    return id;
  }

  bool Poll(HttpClient::Id id, HttpResult& out) {
    std::lock_guard lock(mutex_);
    auto it = done_.find(id);
    if (it == done_.end()) return false;
    out = std::move(it->second);
    done_.erase(it);
    wanted_.erase(id);
    return true;
  }

  // Ids that are unknown, already polled or fire-and-forget are not in wanted_ and are ignored. A
  // finished request only loses its stored result; anything else is left to the worker, the only
  // thread that touches transfers. If the transfer ends before the worker reads the cancel,
  // Deliver drops the result and the cancel then matches nothing.
  void Cancel(HttpClient::Id id) {
    std::lock_guard lock(mutex_);
    if (!wanted_.erase(id)) return;
    if (done_.erase(id)) return;
    cancels_.push_back(id);
    if (multi_) curl_multi_wakeup(multi_);
  }

  size_t Pending() {
    std::lock_guard lock(mutex_);
    return pending_;
  }

  void SetTrustedCertificates(std::string pemFile) {
    std::lock_guard lock(mutex_);
    trustedCertificates_ = std::move(pemFile);
  }
  uint64_t Completed() const { return completed_.load(); }

  void Stop() {
    {
      std::lock_guard lock(mutex_);
      if (!thread_.joinable()) return;
      stop_ = true;
      curl_multi_wakeup(multi_);
    }
    // Joined without the mutex, because the worker locks it on every pass and could otherwise
    // never reach the stop_ check.
    thread_.join();
    std::lock_guard lock(mutex_);
    curl_multi_cleanup(multi_);
    multi_ = nullptr;
    stop_ = false;
    incoming_.clear();
    cancels_.clear();
    done_.clear();
    wanted_.clear();
    // Jobs dropped by a stop never go through Finished, so the count is reset here. nextId_ keeps
    // its value, so an id from before the stop cannot match a later request.
    pending_ = 0;
  }

 private:
  // The caller holds mutex_. Since the worker can be started again after a stop, curl's global
  // set-up sits behind a once_flag while the multi handle is made anew each time.
  void StartLocked() {
    if (thread_.joinable()) return;
    static std::once_flag global;
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { Run(); });
  }

  void Run() {
    std::deque<Job> waiting;
    // Transfers are held by pointer because curl keeps the addresses of the Transfer and its
    // errorText, which must not move when the map grows.
    std::unordered_map<HttpClient::Id, std::unique_ptr<Transfer>> active;
    std::unordered_map<CURL*, Transfer*> byHandle;
    while (true) {
      std::vector<HttpClient::Id> cancels;
      {
        std::lock_guard lock(mutex_);
        if (stop_) break;
        while (!incoming_.empty()) {
          waiting.push_back(std::move(incoming_.front()));
          incoming_.pop_front();
        }
        // Taken under the same lock as the new jobs, so a cancel never arrives ahead of its
        // request. A request queued and cancelled in one burst is found in waiting and never
        // starts.
        cancels.swap(cancels_);
      }
      for (HttpClient::Id id : cancels) {
        if (auto it = active.find(id); it != active.end()) {
          byHandle.erase(it->second->easy);
          Release(*it->second);
          active.erase(it);
          Finished();
        } else if (auto w = std::find_if(waiting.begin(), waiting.end(), [id](const Job& j) { return j.id == id; });
                   w != waiting.end()) {
          waiting.erase(w);
          Finished();
        }
      }
      while (active.size() < HttpClient::kMaxActive && !waiting.empty()) {
        auto t = std::make_unique<Transfer>();
        t->job = std::move(waiting.front());
        waiting.pop_front();
        t->job.url = HttpClient::EncodeUrl(t->job.url);
        if (!Begin(*t)) {
          Deliver(t->job, Failure(0, "the request could not be set up"));
          Finished();
          continue;
        }
        byHandle[t->easy] = t.get();
        active[t->job.id] = std::move(t);
      }

      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = byHandle.find(msg->easy_handle);
        if (it == byHandle.end()) continue;
        Transfer* t = it->second;
        byHandle.erase(it);
        // Outcome reads the status from the easy handle, so it has to run before Release.
        // Delivering before Finished means that once Pending drops, the result can already be
        // polled.
        HttpResult result = Outcome(*t, msg->data.result);
        Deliver(t->job, std::move(result));
        const HttpClient::Id id = t->job.id;
        Release(*t);
        active.erase(id);
        Finished();
      }
      // Free slots and waiting requests: start them now rather than after the next wake-up.
      if (active.size() < HttpClient::kMaxActive && !waiting.empty()) continue;
      // Sleeps until there is network activity, a wake-up or one second has passed. A wake-up sent
      // while the worker is busy is remembered by curl and ends the next poll at once, so none is
      // lost.
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    for (auto& [id, t] : active) Release(*t);
  }

  bool Begin(Transfer& t) {
    t.easy = curl_easy_init();
    if (!t.easy) return false;
    const HttpClient::Options& o = t.job.options;
    // The lower bound matters because curl reads a timeout of 0 as no limit: 0 seconds becomes 1
    // ms, and anything above an hour becomes 3600000 ms.
    const long timeoutMs = static_cast<long>(std::clamp(o.timeoutSeconds, 0.001, 3600.0) * 1000.0);
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.job.url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Once on TLS, always on TLS: a redirect may not take the request down to plain http.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, StartsSecure(t.job.url) ? "https" : "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, HttpClient::kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Connecting gets at most 15 seconds of the total, so with the default of 30 an unreachable
    // host fails halfway through.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 15000L));
    // Keeps curl from using signals for its timeouts, which is unsafe in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A name lookup still running when the transfer is dropped (a cancel, the quit) is left to
    // finish on its own thread instead of being waited for: an unanswered name server would hold
    // the caller for its whole timeout.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // Lets curl fail early when the server announces its size; OnBody enforces the cap when it
    // doesn't.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "PelkinPets/1.0.0");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    if (!t.job.trustedCertificates.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, t.job.trustedCertificates.c_str());
    return curl_multi_add_handle(multi_, e) == CURLM_OK;
  }

  void Release(Transfer& t) {
    if (!t.easy) return;
    curl_multi_remove_handle(multi_, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }

  static HttpResult Failure(long status, std::string error) {
    HttpResult r;
    r.status = status;
    r.error = std::move(error);
    return r;
  }

  // The order of the checks matters: a body cut off by OnBody reaches here as a plain write error,
  // so the size is tested before the general curl failure. The status stays 0 when no response
  // came.
  static HttpResult Outcome(Transfer& t, CURLcode code) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (t.tooBig || code == CURLE_FILESIZE_EXCEEDED)
      return Failure(status, "the answer is larger than " + std::to_string(t.job.options.maxBytes) + " bytes");
    // The first address was https (it passed), so the protocol refused was a redirect's.
    if (code == CURLE_UNSUPPORTED_PROTOCOL && StartsSecure(t.job.url))
      return Failure(status, "a redirect away from https was refused (" + std::string(t.errorText) + ")");
    if (code != CURLE_OK) return Failure(status, t.errorText[0] ? t.errorText : curl_easy_strerror(code));
    if (status < 200 || status > 299) return Failure(status, "HTTP status " + std::to_string(status));
    HttpResult r;
    r.ok = true;
    r.status = status;
    r.body = std::move(t.body);
    return r;
  }

  void Deliver(const Job& job, HttpResult result) {
    if (!job.wantResult) return;
    std::lock_guard lock(mutex_);
    // A request cancelled while it was finishing is no longer in wanted_; storing its result would
    // leave an entry nobody polls.
    if (wanted_.count(job.id)) done_[job.id] = std::move(result);
  }

  // Called once for each request that leaves the worker loop, whether it succeeded, failed or was
  // cancelled.
  void Finished() {
    completed_.fetch_add(1);
    std::lock_guard lock(mutex_);
    if (pending_ > 0) --pending_;
  }

  std::mutex mutex_;
  std::thread thread_;
  CURLM* multi_ = nullptr;
  bool stop_ = false;
  bool warnedFull_ = false;
  std::string trustedCertificates_;
  HttpClient::Id nextId_ = 1;
  size_t pending_ = 0;
  std::deque<Job> incoming_;
  std::vector<HttpClient::Id> cancels_;
  // Every id in here is also in wanted_; Poll and Cancel remove it from both.
  std::unordered_map<HttpClient::Id, HttpResult> done_;
  std::unordered_set<HttpClient::Id> wanted_;
  // Atomic because Completed reads it without the mutex.
  std::atomic<uint64_t> completed_{0};
};

Worker& W() {
  static Worker worker;
  return worker;
}

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}
// "#", "[" and "]" are not in the list, so EncodeUrl escapes them after the host.
bool IsReserved(unsigned char c) {
  return std::string_view(":/?@!$&'()*+,;=").find(static_cast<char>(c)) != std::string_view::npos;
}
bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

HttpClient::Id HttpClient::Get(std::string_view url, const Options& options) { return W().Queue(url, options, true); }

// The id is dropped here, so such a request can be neither polled nor cancelled.
bool HttpClient::Send(std::string_view url, const Options& options) { return W().Queue(url, options, false) != 0; }

bool HttpClient::Poll(Id id, HttpResult& out) { return id != 0 && W().Poll(id, out); }

void HttpClient::Cancel(Id id) {
  if (id != 0) W().Cancel(id);
}

size_t HttpClient::Pending() { return W().Pending(); }
uint64_t HttpClient::Completed() { return W().Completed(); }
void HttpClient::Shutdown() { W().Stop(); }
void HttpClient::SetTrustedCertificates(std::string pemFile) { W().SetTrustedCertificates(std::move(pemFile)); }

bool HttpClient::IsHttpUrl(std::string_view url) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  auto startsWith = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (lower(url[i]) != prefix[i]) return false;
    return true;
  };
  const size_t host = startsWith("https://") ? 8 : startsWith("http://") ? 7 : 0;
  return host != 0 && host < url.size() && std::string_view("/?#").find(url[host]) == std::string_view::npos;
}

std::string HttpClient::EncodeUrl(std::string_view url) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // The scheme and host (an IPv6 host keeps its brackets) are kept as they are.
  size_t start = url.find("://");
  // The search starts past "://", whose own slashes would otherwise be taken for the path. Without
  // a scheme the whole text is encoded; with no path or query it is returned unchanged.
  start = start == std::string_view::npos ? 0 : url.find_first_of("/?#", start + 3);
  if (start == std::string_view::npos) return std::string(url);
  std::string out(url.substr(0, start));
  out.reserve(url.size() + 16);
  for (size_t i = start; i < url.size(); ++i) {
    // Unsigned, so that a byte such as 0xC3 gives the digits 12 and 3, "%C3", and not a negative
    // index into kHex.
    const auto c = static_cast<unsigned char>(url[i]);
    const bool escape = c == '%' && i + 2 < url.size() && IsHex(url[i + 1]) && IsHex(url[i + 2]);
    if (IsUnreserved(c) || IsReserved(c) || escape) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace eng
