#pragma once
// What a finished mini-game hands back to the room. A mini-game's scene is gone by the time the
// room is built again, so the result waits here (process-wide, untouched by scene loads) until the
// room takes it on arrival and clears it. `World::newPainting` and `World::recipientAnimal` are
// this record's fields under their room names.
#include "src/animals/animal_types.h"

namespace Pelkin {

struct MinigameResult {
  static constexpr int kNone = -1;
  int newPainting = kNone;      // pictureIndex of the picture just finished and saved
  int recipientAnimal = kNone;  // AnimalTypes value of the kind that just received a decorated hat
};

// The result waiting for the room.
inline MinigameResult pendingMinigameResult;

// The drawing game saved picture `pictureIndex`: the room shows that painting on arrival.
inline void ReportPaintingFinished(int pictureIndex) { pendingMinigameResult.newPainting = pictureIndex; }
// The postcard game wrote a hat for `kind`: the room dresses that kind and centres on it.
inline void ReportHatSent(AnimalTypes kind) { pendingMinigameResult.recipientAnimal = static_cast<int>(kind); }

}  // namespace Pelkin
