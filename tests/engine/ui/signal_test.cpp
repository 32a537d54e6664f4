/*
 * Checks the order in which Signal calls its listeners, and what happens when they change the list
 * during Invoke.
 */
#include "engine/ui/signal.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

TEST(SignalTest, CallsListenersInOrderWithTheArguments) {
  Signal<int> s;
  std::vector<int> got;
  s.AddListener([&](int v) { got.push_back(v); });
  s.AddListener([&](int v) { got.push_back(v * 10); });
  s.Invoke(2);
  EXPECT_EQ((std::vector<int>{2, 20}), got);
  s.RemoveAllListeners();
  s.Invoke(3);
  EXPECT_EQ(2u, got.size());
}

TEST(SignalTest, ListenersMayAddAndRemoveListenersWhileInvoked) {
  Signal<> s;
  std::vector<char> got;
  // Captured by reference, because the handle exists only after the first listener has been added.
  int b = 0;
  s.AddListener([&] {
    got.push_back('a');
    s.RemoveListener(b);                                // later in this same call: not run
    s.AddListener([&] { got.push_back('n'); });         // first run by the next Invoke
  });
  b = s.AddListener([&] { got.push_back('b'); });
  int self = 0;
  self = s.AddListener([&] {
    got.push_back('c');
    s.RemoveListener(self);  // removing itself while running
  });
  s.Invoke();
  EXPECT_EQ((std::vector<char>{'a', 'c'}), got);
  got.clear();
  s.Invoke();
  EXPECT_EQ((std::vector<char>{'a', 'n'}), got);
  // The first Invoke leaves 'a' and one 'n'; the second adds another 'n' without running it, which
  // makes three.
  EXPECT_EQ(3u, s.listenerCount());

  Signal<> clears;
  int calls = 0;
  // Clearing the list mid-call also skips the second listener, so two Invokes count one call.
  clears.AddListener([&] { ++calls; clears.RemoveAllListeners(); });
  clears.AddListener([&] { ++calls; });
  clears.Invoke();
  clears.Invoke();
  EXPECT_EQ(1, calls);
}

}  // namespace
}  // namespace eng
