#pragma once
// One trash piece lying in the room, as stored in "TrashList". `type` indexes the room's trash
// templates (0 poop, 3 the coin piece, 1 and 6 paper litter); the byte fields hold 0..255; `go` is
// the live piece and is never stored.
#include "engine/core/object.h"

namespace Pelkin {

struct TrashData {
  float x = 0;
  float z = 0;
  int type = 0;
  int coinAmount = 1;
  eng::Ref<eng::GameObject> go;

  template <class V>
  void Visit(V& v) {
    v.Field("x", x);
    v.Field("z", z);
    v.Field("type", type);
    v.Field("coinAmount", coinAmount);
  }
};

}  // namespace Pelkin
