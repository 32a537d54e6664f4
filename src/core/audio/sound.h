#pragma once
// The recordings of one effect; one of them is chosen at random on every play.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Pelkin {

struct Sound {
  std::string name;  // the effect's name, for the editor and the state dump
  std::vector<std::shared_ptr<eng::AudioClip>> clips;
};

}  // namespace Pelkin
