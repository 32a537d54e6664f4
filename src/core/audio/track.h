#pragma once
// Which kind of music is playing.

namespace Pelkin {

enum class Track {
  Track1 = 0,
  Basketball = 1,
  None = 2,
  Jumper = 3,
};

}  // namespace Pelkin
