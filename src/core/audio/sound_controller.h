#pragma once
// Plays sound effects by name; one per scene, reached through `instance`. Until the audio device
// layer is in place, plays are recorded (History) and nothing is heard.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "src/core/audio/sounds.h"

namespace Pelkin {

class SoundController : public eng::Component {
 public:
  const char* TypeName() const override { return "SoundController"; }
  static inline SoundController* instance = nullptr;

  void PlaySound(Sounds sound, float volume = 1, bool isSpatial = false, float positionX = 0, float delay = 0);
  // Plays through the scene's controller if there is one (a scene without one stays silent).
  static void Play(Sounds sound) {
    if (instance) instance->PlaySound(sound);
  }

  // Every effect played since the last ClearHistory, oldest first.
  static const std::vector<Sounds>& History();
  static void ClearHistory();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Pelkin
