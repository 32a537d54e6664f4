#pragma once
// Track numbers of an animal's skeleton. Tracks play at the same time and are layered (a higher
// track wins on what it keys); a new animation on a track replaces the one playing there.
namespace Pelkin {

enum class AnimationTrack { Movement = 0, Emotion = 1, Eat = 2 };

}  // namespace Pelkin
