#pragma once
// The partner layer's event channel: listeners subscribe to a GameEvent and are called, in the
// order they subscribed, when it is broadcast. Safe to change from inside a listener: one added
// during a broadcast is first called by the next broadcast, one removed is not called again, not
// even later in the same broadcast. Main thread only.
#include <functional>

#include "src/partner/game_event.h"

namespace Pelkin {

class Messager {
 public:
  static void Broadcast(GameEvent event);
  // Returns a token for RemoveListener (never 0). An empty function is not added (token 0).
  static int AddListener(GameEvent event, std::function<void()> listener);
  // Unknown or already removed tokens are ignored.
  static void RemoveListener(int token);
  static int ListenerCount(GameEvent event);

  static void ResetForTests();
};

}  // namespace Pelkin
