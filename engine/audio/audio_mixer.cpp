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

float AudioMixer::DbToGain(float dB) { return dB <= -80 ? 0.0f : std::pow(10.0f, dB / 20.0f); }

void AudioMixer::ResetForTests() { Params().clear(); }

}  // namespace eng
