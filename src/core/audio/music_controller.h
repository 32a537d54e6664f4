#pragma once
// Background music: one object that survives scene changes, with the room soundtrack and the
// special tracks of the jumper and basketball games. A new track starts at once; when the kind
// of track changes the volume dips to 0 and comes back (kFullVolume), about 0.6 s each way.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "src/core/audio/track.h"

namespace Pelkin {

class MusicController : public eng::Component {
 public:
  const char* TypeName() const override { return "MusicController"; }
  void DescribeFields(eng::FieldSink& out) const override;
  static inline MusicController* instance = nullptr;

  static constexpr float kFullVolume = 0.6f;

  eng::Ref<eng::AudioSource> sourceMusic;  // made on this object when it becomes the instance, if unset
  // Loaded from "music/" when it becomes the instance, if left empty.
  std::vector<std::shared_ptr<eng::AudioClip>> tracks;      // room tracks; only the first is played
  std::vector<std::shared_ptr<eng::AudioClip>> basketball;  // played in turn
  std::shared_ptr<eng::AudioClip> jumper;
  Track track = Track::None;
  Track targetTrack = Track::None;
  float fade = 0;  // music volume, 0 .. kFullVolume
  int currentBasketballSound = 0;

  void PlayMainSoundtrack();
  void PlayJumperSoundtrack();
  void PlayBasketballSoundtrack();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PlayFromStart(const std::shared_ptr<eng::AudioClip>& clip);
};

}  // namespace Pelkin
