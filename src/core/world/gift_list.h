#pragma once
// The gift boxes of the room, stored whole as JSON under "GiftList".
#include <vector>

#include "src/core/world/gift_data.h"

namespace Pelkin {

struct GiftList {
  std::vector<GiftData> list;
  template <class V>
  void Visit(V& v) {
    v.List("list", list);
  }
};

}  // namespace Pelkin
