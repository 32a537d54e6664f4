#pragma once
// The game's music: gentle loops with chords, bass, a melody and soft percussion. Each loop is
// rendered with the tails of its last notes folded over its start, so it repeats without a seam.
#include <string>
#include <vector>

namespace sg {

struct MusicPiece {
  std::string file;           // "music/room.wav"
  std::vector<float> stereo;  // interleaved left, right; at the music loudness
};

// The room soundtrack, the two basketball tracks and the jumper track.
int MusicCount();
MusicPiece MakeMusic(int index);

}  // namespace sg
