#pragma once
// A running loop, found again by the name of its effect when it is stopped.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

namespace Pelkin {

struct CustomAudioSource {
  eng::Ref<eng::AudioSource> src;
  std::string identifier;  // the Sounds name of the loop
};

}  // namespace Pelkin
