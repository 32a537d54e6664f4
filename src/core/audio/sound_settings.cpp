/*
 * Translates each on/off setting into a mixer level and a stored integer. The setters change the
 * mixer first and then store, while ApplyStored only reads, so it can be repeated freely.
 */
#include "src/core/audio/sound_settings.h"

#include "engine/audio/audio_mixer.h"
#include "engine/platform/preferences.h"

namespace Pelkin {
namespace {
constexpr float kOnDb = 0, kOffDb = -80;

void Apply(const char* parameter, bool on) { eng::AudioMixer::SetFloat(parameter, on ? kOnDb : kOffDb); }

void Store(const char* key, bool on) {
  eng::Preferences::SetInt(key, on ? 1 : 0);
  eng::Preferences::Save(false);
}
}  // namespace

// Only a stored 1 counts as on; any other number reads as off.
bool SoundSettings::MusicOn() { return eng::Preferences::GetInt("Music", 1) == 1; }
bool SoundSettings::SFXOn() { return eng::Preferences::GetInt("SFX", 1) == 1; }

void SoundSettings::ApplyStored() {
  Apply("MusicVolume", MusicOn());
  Apply("SFXVolume", SFXOn());
}

void SoundSettings::SetMusic(bool on) {
  Apply("MusicVolume", on);
  Store("Music", on);
}

void SoundSettings::SetSFX(bool on) {
  Apply("SFXVolume", on);
  Store("SFX", on);
}

}  // namespace Pelkin
