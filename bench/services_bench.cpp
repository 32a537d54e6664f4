// What the maker's services add to a frame: the per-frame steps while the configuration request is
// in flight (the answer never comes), and the frame in which 500 queued analytics hits are sent.
// The network work itself runs on the HTTP worker; only the main thread's share is measured.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/http_client.h"
#include "src/core/store/saved_data.h"
#include "src/services/analytics/ad_services.h"
#include "src/services/analytics/google_analytics.h"
#include "src/services/analytics/privacy_consent.h"
#include "src/services/config/ab_testing.h"
#include "src/services/config/app_config.h"

namespace {

using namespace Pelkin;

struct BenchFolder {
  std::string path;
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelkin-bench-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) path = made;
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// A loopback port that takes connections (the kernel completes them) but never answers.
struct SilentListener {
  int fd = -1, port = 0;
  SilentListener() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd, 64);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~SilentListener() { close(fd); }
};

void StartServices(const std::string& folder, const std::string& host, const std::string& endpoint) {
  eng::Log::SetEcho(false);
  eng::DataFolder::Init(folder);
  std::ofstream(folder + "/services_settings.json")
      << R"({"configHosts": [")" << host << R"("], "analyticsEndpoint": ")" << endpoint << R"("})";
  SavedData::Init();
  AppConfig::ResetForTests();
  ABTesting::ResetForTests();
  AdServices::ResetForTests();
  GoogleAnalytics::ResetForTests();
  AppConfig::Init();
  ABTesting::Init();
  AdServices::Init();
  GoogleAnalytics::Init();
}

void ServicesTick() {
  AppConfig::Tick();
  ABTesting::Tick();
  AdServices::Tick();
  GoogleAnalytics::Tick();
}

void BM_FrameWhileTheConfigurationRequestIsInFlight(benchmark::State& state) {
  BenchFolder folder;
  SilentListener silent;
  StartServices(folder.path, "http://127.0.0.1:" + std::to_string(silent.port) + "/", "http://127.0.0.1:9/collect");
  eng::Time::deltaTime = 0;  // the 30 s timeout never comes: the request stays in flight
  for (auto _ : state) ServicesTick();
  if (AppConfig::state != AppConfig::STATE_LOADING) state.SkipWithError("the request did not stay in flight");
  state.counters["in_flight"] = static_cast<double>(eng::HttpClient::Pending());
  AppConfig::ResetForTests();
}

// One frame while a queue of 500 hits is being sent (it goes out over the following frames).
void BM_FrameWhile500QueuedHitsAreSent(benchmark::State& state) {
  BenchFolder folder;
  StartServices(folder.path, "http://127.0.0.1:9/", "http://127.0.0.1:9/collect");
  eng::Time::deltaTime = 1.0f / 60;
  PrivacyConsent::Give();
  AppConfig::settings.ga_id = "UA-BENCH";
  AppConfig::settings.ga_track_amount = 1;
  int64_t frames = 0, rounds = 0;
  for (auto _ : state) {
    if (GoogleAnalytics::url_stack.empty()) {
      state.PauseTiming();
      GoogleAnalytics::state = GoogleAnalytics::STATE_INITIALIZING;
      AppConfig::state = AppConfig::STATE_LOADED;
      for (int i = 0; i < 500; ++i)
        GoogleAnalytics::TrackEvent("Pet Purchased", std::to_string(i), "label", GoogleAnalytics::NO_VALUE);
      // Let the worker drain the last round so every round starts alike.
      while (eng::HttpClient::Pending() > 0) usleep(200);
      ++rounds;
      state.ResumeTiming();
    }
    GoogleAnalytics::Tick();
    ++frames;
  }
  state.counters["frames_per_500_hits"] = static_cast<double>(frames) / static_cast<double>(rounds);
}

BENCHMARK(BM_FrameWhileTheConfigurationRequestIsInFlight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWhile500QueuedHitsAreSent)->Unit(benchmark::kMicrosecond)->Iterations(2500);

}  // namespace

BENCHMARK_MAIN();
