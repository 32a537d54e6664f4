#pragma once
// The instrument toys' notes: one struck bar per xylophone bar on a C major scale from C5 (MIDI 72)
// over an octave and a third, and one recording per drum (low tom, snare, high tom). Written as
// sounds/instruments/xylophone_<n>.wav and drums_<n>.wav, n from 1.
#include <string>

#include "tools/sound_gen/dsp.h"

namespace sg {

inline constexpr int kXylophoneBars = 10;
inline constexpr int kDrums = 3;

// MIDI note of bar `bar` (0-based, left to right): C D E F G A B C D E.
float XylophoneMidi(int bar);
Buffer MakeXylophoneNote(int bar);
Buffer MakeDrum(int drum);

}  // namespace sg
