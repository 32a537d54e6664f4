/*
 * A lookup of a stalled name parks its calling thread on one condition variable shared by the
 * process, and a release wakes the parked threads by changing a generation number under the same
 * mutex. Other names go on to the next getaddrinfo in the library search order.
 */
#include "tests/harness/stalled_lookup.h"

#include <dlfcn.h>
#include <netdb.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string_view>

namespace Pelkin::test {
namespace {
constexpr std::string_view kStalledSuffix = ".stalled.test";
constexpr auto kLongestStall = std::chrono::seconds(10);

struct Stalls {
  std::mutex mutex;
  std::condition_variable released;
  int waiting = 0;
  unsigned generation = 0;  // bumped by every release
};

Stalls& S() {
  static Stalls s;
  return s;
}

int Stall() {
  Stalls& s = S();
  std::unique_lock lock(s.mutex);
  ++s.waiting;
  const unsigned generation = s.generation;
  // Comparing generations leaves no flag to reset: a lookup that begins at generation 1 sleeps
  // until it becomes 2, and the predicate also sees off spurious wake-ups.
  s.released.wait_for(lock, kLongestStall, [&] { return s.generation != generation; });
  --s.waiting;
  return EAI_AGAIN;
}
}  // namespace

int StalledLookupsWaiting() {
  std::lock_guard lock(S().mutex);
  return S().waiting;
}

void ReleaseStalledLookups() {
  {
    std::lock_guard lock(S().mutex);
    ++S().generation;
  }
  S().released.notify_all();
}

}  // namespace Pelkin::test

extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** res) {
  using Real = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
  static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getaddrinfo"));
  const std::string_view name = node ? node : "";
  if (name.ends_with(Pelkin::test::kStalledSuffix)) return Pelkin::test::Stall();
  return real ? real(node, service, hints, res) : EAI_FAIL;
}
