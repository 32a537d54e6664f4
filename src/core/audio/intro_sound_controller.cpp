/*
 * Prepares an audio source and the streamed intro jingle once in Awake, so that a later call can
 * start it.
 */
#include "src/core/audio/intro_sound_controller.h"

#include "engine/core/game_object.h"

namespace Pelkin {

void IntroSoundController::Awake() {
  if (!audioPlayer) {
    auto* s = gameObject().AddComponent<eng::AudioSource>();
    s->group = eng::AudioMixer::Group::Music;  // a jingle: the music toggle silences it
    audioPlayer = s;
  }
  if (!intro) intro = eng::AudioClip::OpenStream("music/intro.wav");
}

void IntroSoundController::PlayIntroSound() {
  eng::AudioSource* s = audioPlayer.Get();
  if (!s) return;
  // Assigned on every play, since a source that was already set skips the setup in Awake.
  s->clip = intro;
  s->Play();
}

}  // namespace Pelkin
