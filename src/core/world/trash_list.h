#pragma once
// The trash of the room, stored whole as JSON under "TrashList".
#include <vector>

#include "src/core/world/trash_data.h"

namespace Pelkin {

struct TrashList {
  std::vector<TrashData> list;
  template <class V>
  void Visit(V& v) {
    v.List("list", list);
  }
};

}  // namespace Pelkin
