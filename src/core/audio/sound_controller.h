#pragma once
// Plays sound effects by name; one per scene, reached through `instance` (the newest scene's).
// Each effect has interchangeable recordings; every play picks one at random and a pitch in
// [0.95, 1.05]. Effects play on one shared non-positional source, or on a short-lived positioned
// source at an x in front of the room, which pans with the scene. Loops are started and stopped
// by name. Every play is also recorded (History) for tests and the state dump.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "src/core/audio/custom_audio_source.h"
#include "src/core/audio/sound.h"
#include "src/core/audio/sounds.h"

namespace Pelkin {

class SoundController : public eng::Component {
 public:
  const char* TypeName() const override { return "SoundController"; }
  void DescribeFields(eng::FieldSink& out) const override;
  static inline SoundController* instance = nullptr;

  // Where positioned sources are placed: in front of the room, at the x of the sound.
  static constexpr float kSourceY = 2.2f;
  static constexpr float kSourceZ = -6;
  static constexpr float kMinPitch = 0.95f;
  static constexpr float kMaxPitch = 1.05f;

  eng::Ref<eng::AudioSource> source;          // the shared non-positional source (made in Awake if unset)
  std::string templateSound = "SoundSource";  // template of a positioned source carrying a SoundSource
  std::vector<Sound> sounds;                  // by Sounds value; loaded from "sounds/" in Awake if empty
  std::vector<CustomAudioSource> loopingSounds;

  // Not spatial: a random recording once on the shared source at `volume`, over earlier one-shots
  // (`delay` unused). Spatial: a new positioned source at positionX, at its template's volume,
  // started after `delay` seconds when delay > 0. Returns the source used.
  eng::AudioSource* PlaySound(Sounds sound, float volume = 1, bool isSpatial = false, float positionX = 0, float delay = 0);
  // A given recording, or one of `clips` at random, on the shared source with a random pitch;
  // isSpatial and positionX are not used.
  eng::AudioSource* PlaySound(const std::shared_ptr<eng::AudioClip>& clip, bool isSpatial = false, float positionX = 0);
  eng::AudioSource* PlaySound(const std::vector<std::shared_ptr<eng::AudioClip>>& clips, bool isSpatial = false,
                              float positionX = 0);
  // A positioned one-shot of `clip` at a fixed pitch (instrument notes).
  eng::AudioSource* PlaySoundCustomPitch(const std::shared_ptr<eng::AudioClip>& clip, float pitch, float delay, float positionX);
  // The first recording of `sound` on the shared source at volume 1, after setting the shared
  // source's pitch to `pitch` (it stays until the next play changes it).
  eng::AudioSource* PlaySoundCustomPitch(Sounds sound, float pitch);
  // Starts a loop of `sound` on a new positioned source at positionX (always positioned).
  eng::AudioSource* PlayLoopSound(Sounds sound, bool isSpatial = true, float positionX = 0, float volume = 1);
  // Stops the oldest running loop of `sound`; nothing happens when there is none.
  void StopLoopSound(Sounds sound);

  // Plays through the scene's controller if there is one (a scene without one stays silent).
  static void Play(Sounds sound) {
    if (instance) instance->PlaySound(sound);
  }

  // Every effect played since the last ClearHistory, oldest first.
  static const std::vector<Sounds>& History();
  static void ClearHistory();

  // The recordings of every effect from the asset folders: "sounds/<Name>_1.wav" up to _3.
  static std::vector<Sound> LoadSounds();
  // Registers the positioned source template (idempotent).
  static void RegisterTemplates();

  void Awake() override;
  void OnDestroy() override;

 private:
  eng::AudioSource* Shared();
  std::shared_ptr<eng::AudioClip> RandomClip(const std::vector<std::shared_ptr<eng::AudioClip>>& clips) const;
  // A positioned source from the template at positionX, or null when the template is missing.
  eng::AudioSource* CreatePositioned(float positionX);
  const Sound* Find(Sounds sound) const;
};

}  // namespace Pelkin
