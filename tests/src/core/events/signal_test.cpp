// The change-announcement contract: order, the end of a subscription, and emissions made from
// inside a handler.
#include "src/core/events/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Pelkin {
namespace {

using Log = std::vector<std::string>;

TEST(SignalTest, SubscribersAreCalledInTheOrderTheySubscribed) {
  Signal<int> signal;
  Log log;
  Connection a = signal.Subscribe([&](int v) { log.push_back("a" + std::to_string(v)); });
  Connection b = signal.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
  Connection c = signal.Subscribe([&](int v) { log.push_back("c" + std::to_string(v)); });
  signal.Emit(1);
  signal.Emit(2);
  EXPECT_EQ(log, (Log{"a1", "b1", "c1", "a2", "b2", "c2"}));
}

TEST(SignalTest, SeveralArgumentsArriveAsEmitted) {
  Signal<int, std::string> signal;
  std::vector<std::pair<int, std::string>> got;
  Connection c = signal.Subscribe([&](int n, const std::string& s) { got.emplace_back(n, s); });
  signal.Emit(3, "cow");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], (std::pair<int, std::string>{3, "cow"}));
}

TEST(SignalTest, ADestroyedConnectionIsNeverCalledAgain) {
  Signal<int> signal;
  int calls = 0;
  {
    Connection c = signal.Subscribe([&](int) { ++calls; });
    signal.Emit(0);
    EXPECT_EQ(signal.SubscriberCount(), 1u);
  }
  signal.Emit(0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(signal.SubscriberCount(), 0u);
}

TEST(SignalTest, ResetEndsTheSubscriptionAndIsSafeTwice) {
  Signal<> signal;
  int calls = 0;
  Connection c = signal.Subscribe([&] { ++calls; });
  EXPECT_TRUE(c.Connected());
  c.Reset();
  c.Reset();
  EXPECT_FALSE(c.Connected());
  signal.Emit();
  EXPECT_EQ(calls, 0);
}

TEST(SignalTest, AMovedConnectionKeepsTheSubscriptionOnce) {
  Signal<> signal;
  int calls = 0;
  Connection moved;
  {
    Connection c = signal.Subscribe([&] { ++calls; });
    moved = std::move(c);
    EXPECT_FALSE(c.Connected());
  }  // the emptied original going ends nothing
  signal.Emit();
  EXPECT_EQ(calls, 1);
  // Assigning over a live connection ends the old subscription.
  int others = 0;
  moved = signal.Subscribe([&] { ++others; });
  signal.Emit();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(others, 1);
}

// A subscriber whose component goes during an emission (an earlier handler destroys it) is not
// called for that emission nor any later one.
TEST(SignalTest, ASubscriberDestroyedDuringAnEmissionIsNotCalled) {
  Signal<int> signal;
  Log log;
  struct Subscriber {
    Connection connection;
  };
  auto victim = std::make_unique<Subscriber>();
  Connection killer = signal.Subscribe([&](int) {
    log.push_back("killer");
    victim.reset();
  });
  victim->connection = signal.Subscribe([&](int) { log.push_back("victim"); });
  Connection after = signal.Subscribe([&](int) { log.push_back("after"); });
  signal.Emit(0);
  signal.Emit(0);
  EXPECT_EQ(log, (Log{"killer", "after", "killer", "after"}));
}

TEST(SignalTest, AHandlerMayEndItsOwnSubscription) {
  Signal<> signal;
  int calls = 0;
  Connection self;
  self = signal.Subscribe([&] {
    ++calls;
    self.Reset();
  });
  signal.Emit();
  signal.Emit();
  EXPECT_EQ(calls, 1);
}

TEST(SignalTest, ASubscriptionMadeDuringAnEmissionGetsOnlyLaterOnes) {
  Signal<int> signal;
  Log log;
  std::optional<Connection> late;
  Connection first = signal.Subscribe([&](int v) {
    log.push_back("first" + std::to_string(v));
    if (!late) late = signal.Subscribe([&](int w) { log.push_back("late" + std::to_string(w)); });
  });
  signal.Emit(1);
  signal.Emit(2);
  EXPECT_EQ(log, (Log{"first1", "first2", "late2"}));
}

// An emission from inside a handler is neither lost nor delivered twice, and never overtakes the
// one in progress: every subscriber sees 1 before 2.
TEST(SignalTest, AnEmissionFromInsideAHandlerIsDeliveredOnceAfterTheCurrentOne) {
  Signal<int> signal;
  Log log;
  Connection a = signal.Subscribe([&](int v) {
    log.push_back("a" + std::to_string(v));
    if (v == 1) signal.Emit(2);
  });
  Connection b = signal.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
  signal.Emit(1);
  EXPECT_EQ(log, (Log{"a1", "b1", "a2", "b2"}));
  signal.Emit(3);
  EXPECT_EQ(log.size(), 6u);
}

TEST(SignalTest, AConnectionMayOutliveItsSignal) {
  Connection c;
  {
    Signal<> signal;
    c = signal.Subscribe([] {});
  }
  c.Reset();  // nothing to end: no crash, no call
  EXPECT_FALSE(c.Connected());
}

TEST(SignalTest, ASignalDestroyedByItsOwnHandlerFinishesTheEmission) {
  auto signal = std::make_unique<Signal<>>();
  Log log;
  Connection a = signal->Subscribe([&] {
    log.push_back("a");
    signal.reset();
  });
  Connection b = signal->Subscribe([&] { log.push_back("b"); });
  signal->Emit();
  EXPECT_EQ(log, (Log{"a", "b"}));
}

}  // namespace
}  // namespace Pelkin
