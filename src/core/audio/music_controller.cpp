/*
 * Drives one looping music source. The play methods swap the clip at once and set targetTrack,
 * while Update eases the volume, lowering it to 0 when track and targetTrack differ and raising it
 * again once they match. Start has to run first, since it settles which object is the instance and
 * fills in the source and clips.
 */
#include "src/core/audio/music_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace Pelkin {

void MusicController::DescribeFields(eng::FieldSink& out) const {
  out.Add("track", static_cast<int64_t>(track));
  out.Add("targetTrack", static_cast<int64_t>(targetTrack));
  out.Add("fade", static_cast<double>(fade));
  out.Add("currentBasketballSound", static_cast<int64_t>(currentBasketballSound));
  if (auto* s = sourceMusic.Get()) out.Add("clip", s->clip ? std::string_view(s->clip->name()) : std::string_view{});
}

void MusicController::Start() {
  currentBasketballSound = 0;
  track = Track::None;
  if (instance && instance != this) {
    // The room scene brings its own music object each time it loads; the first one plays on.
    instance->PlayMainSoundtrack();
    eng::GameObject::Destroy(this);
    return;
  }
  instance = this;
  eng::GameObject::DontDestroyOnLoad(&gameObject());
  if (!sourceMusic) {
    auto* s = gameObject().AddComponent<eng::AudioSource>();
    s->group = eng::AudioMixer::Group::Music;
    s->loop = true;
    // Matches the initial fade of 0, so nothing is heard at full volume before Update first writes
    // the volume.
    s->volume = 0;
    sourceMusic = s;
  }
  if (tracks.empty())
    if (auto c = eng::AudioClip::OpenStream("music/room.wav")) tracks.push_back(std::move(c));
  if (basketball.empty())
    for (const char* path : {"music/basketball_1.wav", "music/basketball_2.wav"})
      if (auto c = eng::AudioClip::OpenStream(path)) basketball.push_back(std::move(c));
  if (!jumper) jumper = eng::AudioClip::OpenStream("music/jumper.wav");
  PlayMainSoundtrack();
}

void MusicController::OnDestroy() {
  // A duplicate destroyed in Start was never the instance, so it must leave the pointer to the
  // surviving object alone.
  if (instance == this) instance = nullptr;
}

void MusicController::PlayFromStart(const std::shared_ptr<eng::AudioClip>& clip) {
  eng::AudioSource* s = sourceMusic.Get();
  if (!s) return;
  s->clip = clip;
  s->loop = true;
  s->Play();
}

void MusicController::PlayMainSoundtrack() {
  targetTrack = track;
  PlayFromStart(tracks.empty() ? nullptr : tracks.front());
}

void MusicController::PlayJumperSoundtrack() {
  targetTrack = Track::Jumper;
  PlayFromStart(jumper);
}

void MusicController::PlayBasketballSoundtrack() {
  targetTrack = Track::Basketball;
  if (basketball.empty()) {
    PlayFromStart(nullptr);
    return;
  }
  // The list and index are public, so an index that no longer fits restarts at the first
  // recording.
  if (currentBasketballSound < 0 || currentBasketballSound >= static_cast<int>(basketball.size())) currentBasketballSound = 0;
  PlayFromStart(basketball[currentBasketballSound]);
  // Advances after playing and wraps: two recordings give 0, 1, 0.
  currentBasketballSound = (currentBasketballSound + 1) % static_cast<int>(basketball.size());
}

void MusicController::Update() {
  const float dt = eng::Time::deltaTime;
  // From 0.6 with dt 0.1, about six frames reach 0; only then does track take the new kind, and
  // later frames climb back.
  if (track != targetTrack) {
    fade -= dt;
    if (fade <= 0) {
      fade = 0;
      track = targetTrack;
    }
  } else if (fade < kFullVolume) {
    fade = std::min(kFullVolume, fade + dt);
  }
  if (auto* s = sourceMusic.Get()) s->volume = fade;
}

}  // namespace Pelkin
