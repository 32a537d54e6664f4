#include "src/partner/messager.h"

#include <memory>
#include <vector>

namespace Pelkin {
namespace {
struct Listener {
  int token;
  GameEvent event;
  // Shared so that a listener removed while it runs stays alive until it returns.
  std::shared_ptr<std::function<void()>> fn;
};
std::vector<Listener> g_listeners;
int g_nextToken = 1;

bool Registered(int token) {
  for (const Listener& l : g_listeners)
    if (l.token == token) return true;
  return false;
}
}  // namespace

void Messager::Broadcast(GameEvent event) {
  // The listeners present now, in order; each is checked again right before its call.
  std::vector<std::pair<int, std::shared_ptr<std::function<void()>>>> calls;
  for (const Listener& l : g_listeners)
    if (l.event == event) calls.emplace_back(l.token, l.fn);
  for (auto& [token, fn] : calls)
    if (Registered(token)) (*fn)();
}

int Messager::AddListener(GameEvent event, std::function<void()> listener) {
  if (!listener) return 0;
  const int token = g_nextToken++;
  g_listeners.push_back({token, event, std::make_shared<std::function<void()>>(std::move(listener))});
  return token;
}

void Messager::RemoveListener(int token) {
  std::erase_if(g_listeners, [token](const Listener& l) { return l.token == token; });
}

int Messager::ListenerCount(GameEvent event) {
  int n = 0;
  for (const Listener& l : g_listeners) n += l.event == event ? 1 : 0;
  return n;
}

void Messager::ResetForTests() {
  g_listeners.clear();
  g_nextToken = 1;
}

}  // namespace Pelkin
