#pragma once
// A list of listeners called in the order they were added. Safe to change from inside a listener:
// a listener added during Invoke is first called by the next Invoke, and one removed during Invoke
// is not called again, not even later in the same Invoke.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener (never 0).
  int AddListener(Listener listener) {
    if (!listener) return 0;
    slots_.push_back({nextId_, std::make_shared<Listener>(std::move(listener))});
    return nextId_++;
  }
  void RemoveListener(int id) {
    for (Slot& s : slots_)
      if (s.id == id) s.fn.reset();
    Compact();
  }
  void RemoveAllListeners() {
    for (Slot& s : slots_) s.fn.reset();
    Compact();
  }
  void Invoke(Args... args) {
    ++invoking_;
    // Only the listeners present now; the shared_ptr keeps a listener alive while it runs even if
    // it removes itself (the slot vector may also grow and move during the call).
    size_t n = slots_.size();
    for (size_t i = 0; i < n && i < slots_.size(); ++i)
      if (std::shared_ptr<Listener> fn = slots_[i].fn) (*fn)(args...);
    --invoking_;
    Compact();
  }
  size_t listenerCount() const {
    size_t n = 0;
    for (const Slot& s : slots_) n += s.fn ? 1 : 0;
    return n;
  }

 private:
  struct Slot {
    int id;
    std::shared_ptr<Listener> fn;  // null once removed
  };
  // Removed slots are dropped only outside Invoke so indices stay valid while it runs.
  void Compact() {
    if (invoking_ > 0) return;
    std::erase_if(slots_, [](const Slot& s) { return !s.fn; });
  }
  std::vector<Slot> slots_;
  int nextId_ = 1;
  int invoking_ = 0;
};

}  // namespace eng
