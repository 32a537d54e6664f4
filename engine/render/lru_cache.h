#pragma once
// A cache bounded by entry count and by bytes, least recently used out first. Values carry their
// own `size_t bytes`; `release` frees what a value holds (textures, surfaces) when it leaves, so
// the cache never destroys anything on its own at exit: its owner calls Clear while the objects
// behind the values are still valid. Lookups and hits allocate nothing.
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace eng {

template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
 public:
  using Release = void (*)(Value&);
  LruCache(size_t maxCount, size_t maxBytes, Release release)
      : maxCount_(maxCount), maxBytes_(maxBytes), release_(release) {}
  LruCache(const LruCache&) = delete;
  LruCache& operator=(const LruCache&) = delete;

  // The entry, now the most recently used, or null.
  Value* Find(const Key& key) {
    auto it = map_.find(key);
    if (it == map_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second.pos);
    return &it->second.value;
  }
  // Stores the value (replacing one under the same key), then evicts the least recently used
  // entries until both budgets hold again. The entry just made is never evicted, even alone over
  // budget: it is about to be drawn.
  Value* Insert(const Key& key, Value value) {
    Erase(key);
    order_.push_front(key);
    bytes_ += value.bytes;
    auto it = map_.emplace(key, Slot{std::move(value), order_.begin()}).first;
    while ((map_.size() > maxCount_ || bytes_ > maxBytes_) && order_.size() > 1) Erase(order_.back());
    return &it->second.value;
  }
  void Erase(const Key& key) {
    auto it = map_.find(key);
    if (it == map_.end()) return;
    bytes_ -= it->second.value.bytes;
    if (release_) release_(it->second.value);
    order_.erase(it->second.pos);
    map_.erase(it);
  }
  void Clear() {
    for (auto& [k, slot] : map_)
      if (release_) release_(slot.value);
    map_.clear();
    order_.clear();
    bytes_ = 0;
  }
  size_t size() const { return map_.size(); }
  size_t bytes() const { return bytes_; }
  bool Contains(const Key& key) const { return map_.count(key) != 0; }

 private:
  struct Slot {
    Value value;
    typename std::list<Key>::iterator pos;
  };
  size_t maxCount_, maxBytes_, bytes_ = 0;
  Release release_;
  std::list<Key> order_;  // most recently used first
  std::unordered_map<Key, Slot, Hash> map_;
};

}  // namespace eng
