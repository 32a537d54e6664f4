#pragma once
// A typed change announcement: whoever changed something emits, whoever cares subscribes, and the
// emitter knows none of them.
//
// Contract:
// - Subscribers are called in the order they subscribed.
// - `Subscribe` returns a `Connection`; the subscription ends when it is destroyed (or reset), so a
//   subscriber that keeps its connection as a member is never called after it is gone, even when it
//   goes in the middle of an emission.
// - A subscription made during an emission receives the later emissions only.
// - An emission made from inside a handler of the same signal is queued and delivered, whole and
//   once, after the current one has reached every subscriber: each subscriber sees the emissions
//   in the order they were made.
// - A connection may outlive its signal; resetting it then does nothing.
// Single-threaded, like the rest of the game loop.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Pelkin {

// Ends a subscription when destroyed or reset. Movable, not copyable; a default one is empty.
class Connection {
 public:
  Connection() = default;
  explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
  Connection(Connection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, nullptr)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Reset();
      disconnect_ = std::exchange(other.disconnect_, nullptr);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Reset(); }

  // Ends the subscription now; safe to call twice.
  void Reset() {
    if (auto d = std::exchange(disconnect_, nullptr)) d();
  }
  bool Connected() const { return static_cast<bool>(disconnect_); }

 private:
  std::function<void()> disconnect_;
};

template <typename... Args>
class Signal {
 public:
  using Handler = std::function<void(const Args&...)>;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  [[nodiscard]] Connection Subscribe(Handler handler) {
    auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
    state_->slots.push_back(slot);
    std::weak_ptr<State> weakState = state_;
    std::weak_ptr<Slot> weakSlot = slot;
    return Connection([weakState, weakSlot] {
      auto s = weakSlot.lock();
      if (!s) return;
      s->live = false;
      if (auto st = weakState.lock(); st && st->emitting == 0) st->Compact();
    });
  }

  void Emit(const Args&... args) {
    State& st = *state_;
    st.pending.emplace_back(args...);
    if (st.emitting > 0) return;  // the running emission delivers it after the current one
    // The state lives on while it delivers, even if a handler destroys the signal's owner.
    const std::shared_ptr<State> keep = state_;
    ++st.emitting;
    while (!st.pending.empty()) {
      const std::tuple<std::decay_t<Args>...> values = std::move(st.pending.front());
      st.pending.pop_front();
      // Subscribers added by a handler wait for the next emission.
      const size_t count = st.slots.size();
      for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Slot> slot = st.slots[i];  // held: the handler may end it
        if (!slot->live) continue;
        std::apply([&slot](const auto&... v) { slot->handler(v...); }, values);
      }
    }
    --st.emitting;
    st.Compact();
  }

  size_t SubscriberCount() const {
    size_t n = 0;
    for (const auto& s : state_->slots) n += s->live ? 1 : 0;
    return n;
  }

 private:
  struct Slot {
    Handler handler;
    bool live = true;
  };
  struct State {
    std::vector<std::shared_ptr<Slot>> slots;
    std::deque<std::tuple<std::decay_t<Args>...>> pending;
    int emitting = 0;
    void Compact() {
      std::erase_if(slots, [](const std::shared_ptr<Slot>& s) { return !s->live; });
    }
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace Pelkin
