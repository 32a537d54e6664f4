/*
 * Holds mixer parameters in one process-wide map by name, in dB, and converts a group's parameter
 * to linear gain each time it is asked for, so no stored gain can go stale.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>
#include <map>

namespace eng {
namespace {
std::map<std::string, float, std::less<>>& Params() {
  static std::map<std::string, float, std::less<>> params;
  return params;
}
}  // namespace

void AudioMixer::SetFloat(std::string_view parameter, float dB) { Params()[std::string(parameter)] = dB; }

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) {
  auto it = Params().find(parameter);
  if (it == Params().end()) return std::nullopt;
  return it->second;
}

float AudioMixer::DbToGain(float dB) {
  // The cut-off makes -80 dB true silence, where the formula would give 0.0001. For comparison,
  // -20 dB gives 0.1.
  if (std::isnan(dB) || dB <= -80) return 0.0f;
  return std::pow(10.0f, dB / 20.0f);
}

void AudioMixer::ResetForTests() { Params().clear(); }

std::string_view AudioMixer::GroupName(Group group) { return group == Group::Music ? "Music" : "SFX"; }

std::string_view AudioMixer::GroupParameter(Group group) {
  return group == Group::Music ? "MusicVolume" : "SFXVolume";
}

float AudioMixer::GroupGain(Group group) { return DbToGain(GetFloat(GroupParameter(group)).value_or(0.0f)); }

}  // namespace eng
