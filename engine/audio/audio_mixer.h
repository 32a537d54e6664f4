#pragma once
// The mixer's exposed parameters ("MusicVolume", "SFXVolume", in dB). Values are kept by name and
// applied to the group gains of the audio device; 0 dB is full volume, -80 dB is silence.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class AudioMixer {
 public:
  static void SetFloat(std::string_view parameter, float dB);
  static std::optional<float> GetFloat(std::string_view parameter);
  // Linear gain for a dB value (-80 dB and below is silence).
  static float DbToGain(float dB);
  static void ResetForTests();
};

}  // namespace eng
