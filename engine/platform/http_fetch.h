#pragma once
// Internal to engine/platform/http_client.cpp in the browser build: HttpClient's transfers through
// Emscripten's fetch API (the browser's own HTTP stack), with the same queue, caps and polling as
// the desktop worker. The browser runs the transfers and calls back on the main thread between
// frames, so no thread of ours is needed. The browser follows redirects itself (its own limit)
// and checks certificates; the size and time caps are ours. Answers from other origins reach the
// game only when their server allows it (CORS).
#ifdef __EMSCRIPTEN__
#include <emscripten/em_asm.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/platform/http_client.h"
#include "engine/platform/http_result.h"

namespace eng {

class FetchWorker {
 public:
  ~FetchWorker() { Stop(); }

  HttpClient::Id Queue(std::string_view url, const HttpClient::Options& options, bool wantResult) {
    if (!HttpClient::IsHttpUrl(url)) {
      Log::Warning("HTTP request refused, not an http or https address: \"" + std::string(url.substr(0, 200)) + "\"");
      return 0;
    }
    if (pending() >= HttpClient::kMaxQueued) {
      if (!warnedFull_) Log::Warning("HTTP queue is full; requests are refused until it drains");
      warnedFull_ = true;
      return 0;
    }
    warnedFull_ = false;
    const HttpClient::Id id = nextId_++;
    if (wantResult) wanted_.insert(id);
    waiting_.push_back(Job{id, HttpClient::EncodeUrl(url), options, wantResult});
    StartWaiting();
    return id;
  }

  bool Poll(HttpClient::Id id, HttpResult& out) {
    CloseOversized();
    auto it = done_.find(id);
    if (it == done_.end()) return false;
    out = std::move(it->second);
    done_.erase(it);
    wanted_.erase(id);
    return true;
  }

  void Cancel(HttpClient::Id id) {
    if (!wanted_.erase(id)) return;
    if (done_.erase(id)) return;
    if (auto w = std::find_if(waiting_.begin(), waiting_.end(), [id](const Job& j) { return j.id == id; });
        w != waiting_.end()) {
      waiting_.erase(w);
      ++completed_;
      return;
    }
    for (auto& [fetch, t] : active_)
      if (t.job.id == id) {
        Close(fetch);
        ++completed_;
        StartWaiting();
        return;
      }
  }

  size_t Pending() { return pending(); }

  // The browser checks certificates against its own store; a PEM file of ours cannot change that.
  void SetTrustedCertificates(std::string pemFile) {
    if (!pemFile.empty()) Log::Warning("HTTP: the browser trusts its own certificates; '" + pemFile + "' is not used");
  }
  uint64_t Completed() const { return completed_; }

  void Stop() {
    while (!active_.empty()) Close(active_.begin()->first);
    waiting_.clear();
    done_.clear();
    wanted_.clear();
  }

 private:
  struct Job {
    HttpClient::Id id = 0;
    std::string url;  // encoded
    HttpClient::Options options;
    bool wantResult = false;
  };
  struct Transfer {
    Job job;
    bool tooBig = false;
  };

  size_t pending() const { return waiting_.size() + active_.size(); }

  static FetchWorker* Self(emscripten_fetch_t* f) { return static_cast<FetchWorker*>(f->userData); }

  void StartWaiting() {
    while (active_.size() < HttpClient::kMaxActive && !waiting_.empty()) {
      Job job = std::move(waiting_.front());
      waiting_.pop_front();
      emscripten_fetch_attr_t attr;
      emscripten_fetch_attr_init(&attr);
      std::strcpy(attr.requestMethod, "GET");
      attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
      attr.timeoutMSecs = static_cast<unsigned long>(std::clamp(job.options.timeoutSeconds, 0.001, 3600.0) * 1000.0);
      attr.userData = this;
      attr.onsuccess = [](emscripten_fetch_t* f) { Self(f)->Finish(f, true); };
      attr.onerror = [](emscripten_fetch_t* f) { Self(f)->Finish(f, false); };
      attr.onprogress = [](emscripten_fetch_t* f) { Self(f)->Progress(f); };
      const std::string url = job.url;
      Transfer t{std::move(job), false};
      emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
      if (!fetch) {
        Deliver(t.job, Failure(0, "the request could not be set up"));
        ++completed_;
        continue;
      }
      active_.emplace(fetch, std::move(t));
    }
  }

  // The browser reports the length it knows (Content-Length) or what has arrived: past the cap,
  // the transfer is stopped at the next poll (closing it inside its own callback is not safe).
  void Progress(emscripten_fetch_t* f) {
    auto it = active_.find(f);
    if (it == active_.end()) return;
    const uint64_t seen = std::max<uint64_t>(f->totalBytes, f->dataOffset + f->numBytes);
    if (seen > it->second.job.options.maxBytes) it->second.tooBig = true;
  }

  void Finish(emscripten_fetch_t* f, bool succeeded) {
    auto it = active_.find(f);
    if (it == active_.end()) return;
    Transfer t = std::move(it->second);
    active_.erase(it);
    const long status = f->status;
    HttpResult r;
    if (t.tooBig || f->numBytes > t.job.options.maxBytes) {
      r = Failure(status, "the answer is larger than " + std::to_string(t.job.options.maxBytes) + " bytes");
    } else if (!succeeded || status < 200 || status > 299) {
      r = Failure(status, status == 0 ? "no answer (network, timeout or refused by the browser)"
                                      : "HTTP status " + std::to_string(status));
    } else {
      r.ok = true;
      r.status = status;
      if (t.job.wantResult && f->data) r.body.assign(f->data, static_cast<size_t>(f->numBytes));
    }
    emscripten_fetch_close(f);
    Deliver(t.job, std::move(r));
    ++completed_;
    StartWaiting();
  }

  void CloseOversized() {
    for (auto it = active_.begin(); it != active_.end();) {
      if (!it->second.tooBig) {
        ++it;
        continue;
      }
      emscripten_fetch_t* f = it->first;
      Job job = std::move(it->second.job);
      ++it;
      Close(f);
      Deliver(job, Failure(0, "the answer is larger than " + std::to_string(job.options.maxBytes) + " bytes"));
      ++completed_;
    }
    StartWaiting();
  }

  // Stops a transfer that has not finished. This Emscripten's emscripten_fetch_close frees the
  // fetch but leaves its XMLHttpRequest running, whose later events then write into freed memory:
  // the request is aborted first (its last state change still lands in the live fetch), then closed.
  void Close(emscripten_fetch_t* f) {
    active_.erase(f);
    EM_ASM({
      var xhr = Fetch.xhrs[$0 - 1];
      if (xhr) xhr.abort();
    }, f->id);
    emscripten_fetch_close(f);
  }

  static HttpResult Failure(long status, std::string error) {
    HttpResult r;
    r.status = status;
    r.error = std::move(error);
    return r;
  }

  void Deliver(const Job& job, HttpResult result) {
    if (job.wantResult && wanted_.count(job.id)) done_[job.id] = std::move(result);
  }

  bool warnedFull_ = false;
  HttpClient::Id nextId_ = 1;
  std::deque<Job> waiting_;
  std::unordered_map<emscripten_fetch_t*, Transfer> active_;
  std::unordered_map<HttpClient::Id, HttpResult> done_;
  std::unordered_set<HttpClient::Id> wanted_;
  uint64_t completed_ = 0;
};

}  // namespace eng
#endif
