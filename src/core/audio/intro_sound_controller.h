#pragma once
// The intro scene's jingle, started by the intro animation.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Pelkin {

class IntroSoundController : public eng::Component {
 public:
  const char* TypeName() const override { return "IntroSoundController"; }

  eng::Ref<eng::AudioSource> audioPlayer;  // made on this object in Awake if unset
  std::shared_ptr<eng::AudioClip> intro;   // "music/intro.wav" if unset

  void PlayIntroSound();
  void Awake() override;
};

}  // namespace Pelkin
