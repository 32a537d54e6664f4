/*
 * Turns an effect value into a recording and plays it on one of two kinds of source. Plain effects
 * share one source, while positioned ones get a new object from the "SoundSource" template, whose
 * SoundSource component removes it after playing. Loops switch that component off and are listed
 * in loopingSounds until StopLoopSound destroys them. Awake must run first, since it registers the
 * template, provides the shared source and loads the recordings. Calls that name an effect are
 * also recorded in a history shared by all controllers of the process.
 */
#include "src/core/audio/sound_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "src/core/audio/sound_source.h"

namespace Pelkin {
namespace {
constexpr int kMaxRecordings = 3;

std::vector<Sounds>& Played() {
  static std::vector<Sounds> played;
  return played;
}

void Record(Sounds sound) {
  auto& played = Played();
  // Bounds the history by dropping the oldest entries: at 1001 the first 500 go, and the new one
  // makes 502. An index into the history is therefore not stable over a long run.
  if (played.size() > 1000) played.erase(played.begin(), played.begin() + 500);
  played.push_back(sound);
}

float RandomPitch() { return eng::Random::Range(SoundController::kMinPitch, SoundController::kMaxPitch); }
}  // namespace

void SoundController::DescribeFields(eng::FieldSink& out) const {
  out.Add("loopingSounds", static_cast<int64_t>(loopingSounds.size()));
  if (auto* s = source.Get()) out.Add("pitch", static_cast<double>(s->pitch));
}

std::vector<Sound> SoundController::LoadSounds() {
  std::vector<Sound> all(kSoundsCount);
  int silent = 0;
  std::string firstSilent;
  for (int i = 0; i < kSoundsCount; ++i) {
    Sound& s = all[i];
    s.name = std::string(SoundName(static_cast<Sounds>(i)));
    for (int k = 1; k <= kMaxRecordings; ++k) {
      std::string path = "sounds/" + s.name + "_" + std::to_string(k) + ".wav";
      // Numbering has to be without gaps: with _1 and _3 present but no _2, only _1 is loaded. A
      // file that exists but yields no clip is skipped, and the next number is still tried.
      if (!eng::AudioClip::Exists(path)) break;
      if (auto clip = eng::AudioClip::Load(path)) s.clips.push_back(std::move(clip));
    }
    // Counts each effect without clips and keeps the name of the first one for the warning.
    if (s.clips.empty() && silent++ == 0) firstSilent = s.name;
  }
  // Said once per process: every scene's controller loads the same set.
  static bool reported = false;
  if (silent > 0 && !reported) {
    reported = true;
    eng::Log::Warning("Sound effects without recordings: " + std::to_string(silent) + " of " +
                      std::to_string(kSoundsCount) + " (first: " + firstSilent + "); they stay silent");
  }
  return all;
}

void SoundController::RegisterTemplates() {
  if (eng::Templates::Exists("SoundSource")) return;
  eng::Templates::Register("SoundSource", [](eng::GameObject* parent) {
    eng::GameObject* o = eng::GameObject::Create("SoundSource", parent);
    auto* src = o->AddComponent<eng::AudioSource>();
    src->spatial = true;
    src->group = eng::AudioMixer::Group::SFX;
    src->volume = 1;
    // The component needs this link to see when the source has stopped playing.
    o->AddComponent<SoundSource>()->source = src;
    return o;
  });
}

void SoundController::Awake() {
  // The newest controller takes over without asking, so an older one may still be alive at this
  // point.
  instance = this;
  loopingSounds.clear();
  RegisterTemplates();
  if (!source) {
    auto* s = gameObject().AddComponent<eng::AudioSource>();
    s->group = eng::AudioMixer::Group::SFX;
    source = s;
  }
  if (sounds.empty()) sounds = LoadSounds();
}

void SoundController::OnDestroy() {
  // When the older controller is destroyed after a newer one has taken over, the newer pointer
  // must stay.
  if (instance == this) instance = nullptr;
}

eng::AudioSource* SoundController::Shared() { return source.Get(); }

const Sound* SoundController::Find(Sounds sound) const {
  int i = static_cast<int>(sound);
  // The enum value is the index, so the order of `sounds` matters. A list filled beforehand may be
  // shorter than the enum, hence the range check.
  return i >= 0 && i < static_cast<int>(sounds.size()) ? &sounds[i] : nullptr;
}

std::shared_ptr<eng::AudioClip> SoundController::RandomClip(const std::vector<std::shared_ptr<eng::AudioClip>>& clips) const {
  if (clips.empty()) return nullptr;
  return clips[eng::Random::RangeInt(0, static_cast<int>(clips.size()) - 1)];
}

eng::AudioSource* SoundController::CreatePositioned(float positionX) {
  eng::GameObject* o = eng::Templates::Create(templateSound, {positionX, kSourceY, kSourceZ});
  return o ? o->GetComponent<eng::AudioSource>() : nullptr;
}

eng::AudioSource* SoundController::PlaySound(Sounds sound, float volume, bool isSpatial, float positionX, float delay) {
  // Recorded before anything can fail, so the history also holds effects that had no recording or
  // no source.
  Record(sound);
  static const std::vector<std::shared_ptr<eng::AudioClip>> kNone;
  const Sound* s = Find(sound);
  const auto& clips = s ? s->clips : kNone;
  if (!isSpatial) {
    eng::AudioSource* shared = Shared();
    if (!shared) return nullptr;
    shared->pitch = RandomPitch();
    shared->PlayOneShot(RandomClip(clips), volume);
    return shared;
  }
  eng::AudioSource* src = CreatePositioned(positionX);
  if (!src) return nullptr;
  src->pitch = RandomPitch();
  src->clip = RandomClip(clips);
  if (delay > 0) {
    // canDestroy is left alone here, so that the silence before the start is not taken for the
    // end; SoundSource sets it once it sees the source playing.
    src->PlayDelayed(delay);
  } else {
    src->Play();
    // Set at once, so the object is removed even if the source is never seen playing, for instance
    // when the effect has no recording.
    if (auto* ss = src->gameObject().GetComponent<SoundSource>()) ss->canDestroy = true;
  }
  return src;
}

// Clips passed in directly have no Sounds value, so these plays do not appear in the history.
eng::AudioSource* SoundController::PlaySound(const std::shared_ptr<eng::AudioClip>& clip, bool, float) {
  eng::AudioSource* shared = Shared();
  if (!shared) return nullptr;
  shared->pitch = RandomPitch();
  shared->PlayOneShot(clip);
  return shared;
}

eng::AudioSource* SoundController::PlaySound(const std::vector<std::shared_ptr<eng::AudioClip>>& clips, bool, float) {
  eng::AudioSource* shared = Shared();
  if (!shared) return nullptr;
  shared->pitch = RandomPitch();
  shared->PlayOneShot(RandomClip(clips));
  return shared;
}

eng::AudioSource* SoundController::PlaySoundCustomPitch(const std::shared_ptr<eng::AudioClip>& clip, float pitch, float delay,
                                                         float positionX) {
  eng::AudioSource* src = CreatePositioned(positionX);
  if (!src) return nullptr;
  src->pitch = pitch;
  src->clip = clip;
  if (delay > 0) {
    src->PlayDelayed(delay);
  } else {
    // The same clean-up rule as for positioned effects: an immediate start is marked for removal
    // now, a delayed one by SoundSource later.
    src->Play();
    if (auto* ss = src->gameObject().GetComponent<SoundSource>()) ss->canDestroy = true;
  }
  return src;
}

eng::AudioSource* SoundController::PlaySoundCustomPitch(Sounds sound, float pitch) {
  Record(sound);
  eng::AudioSource* shared = Shared();
  if (!shared) return nullptr;
  shared->pitch = pitch;
  const Sound* s = Find(sound);
  // Always the first recording, not a random one, so repeated calls differ only in pitch.
  if (s && !s->clips.empty()) shared->PlayOneShot(s->clips.front(), 1);
  return shared;
}

eng::AudioSource* SoundController::PlayLoopSound(Sounds sound, bool, float positionX, float volume) {
  Record(sound);
  eng::AudioSource* src = CreatePositioned(positionX);
  if (!src) return nullptr;
  // A loop lives until StopLoopSound, not until it falls silent.
  if (auto* ss = src->gameObject().GetComponent<SoundSource>()) ss->SetEnabled(false);
  src->pitch = RandomPitch();
  const Sound* s = Find(sound);
  // An effect without recordings still gets a source and a list entry, so it needs its
  // StopLoopSound like any other loop.
  src->clip = s ? RandomClip(s->clips) : nullptr;
  src->loop = true;
  src->volume = volume;
  src->Play();
  loopingSounds.push_back({src, std::string(SoundName(sound))});
  return src;
}

void SoundController::StopLoopSound(Sounds sound) {
  const std::string_view name = SoundName(sound);
  // New loops are appended, so the first match is the oldest. Two starts of the same effect need
  // two stops.
  auto it = std::find_if(loopingSounds.begin(), loopingSounds.end(),
                         [&](const CustomAudioSource& c) { return c.identifier == name; });
  if (it == loopingSounds.end()) return;
  // Read before the erase, which invalidates the iterator. The entry goes even when its source no
  // longer exists.
  eng::AudioSource* src = it->src.Get();
  loopingSounds.erase(it);
  if (src) eng::GameObject::Destroy(&src->gameObject());
}

const std::vector<Sounds>& SoundController::History() { return Played(); }
void SoundController::ClearHistory() { Played().clear(); }

}  // namespace Pelkin
