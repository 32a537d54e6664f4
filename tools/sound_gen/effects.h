#pragma once
// The recipes of the game's sound effects: one to three recordings for every Sounds value, each
// designed to sound like its name, plus the intro jingle.
#include "src/core/audio/sounds.h"
#include "tools/sound_gen/dsp.h"

namespace sg {

int RecordingCount(Pelkin::Sounds sound);
// True for effects the game plays as loops: they repeat without a seam.
bool IsLoop(Pelkin::Sounds sound);
// Recording `index` (0 .. RecordingCount - 1), normalised to the effects' common loudness. The same every run.
Buffer MakeRecording(Pelkin::Sounds sound, int index);
Buffer MakeIntroJingle();

}  // namespace sg
