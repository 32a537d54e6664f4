#pragma once
// One trash piece lying in the room, as stored in "TrashList". `type` indexes the room's trash
// templates (a TrashKind, stored as its number); the byte fields hold 0..255; `go` is the live
// piece and is never stored.
#include "engine/core/object.h"
#include "engine/core/random.h"

namespace Pelkin {

// The room's trash kinds, by index into its trash templates. Paper litter sounds like paper when
// picked up, all other trash wet; the coin piece only comes from the clothes rack.
enum class TrashKind { Poop = 0, PaperBall = 1, BananaPeel = 2, CoinPiece = 3, AppleCore = 4, Puddle = 5, PaperBag = 6 };

constexpr int TrashType(TrashKind kind) { return static_cast<int>(kind); }
constexpr bool IsPaperTrash(int type) {
  return type == TrashType(TrashKind::PaperBall) || type == TrashType(TrashKind::PaperBag);
}
// A random trash type of the room's `templateCount` (at least 2) that an animal or the passing of
// time can leave: any but the coin piece.
inline int DrawDroppedTrashType(int templateCount) {
  const int type = eng::Random::RangeInt(0, templateCount - 2);
  return type >= TrashType(TrashKind::CoinPiece) ? type + 1 : type;
}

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
