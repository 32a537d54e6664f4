#pragma once
// The mixer's exposed parameters ("MusicVolume", "SFXVolume", in dB) and the groups they drive.
// Values are kept by name; every source of a group plays at the group's gain, so a change is heard
// from the next frame on. 0 dB is full volume, -80 dB is silence; a parameter never set is 0 dB.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class AudioMixer {
 public:
  // The mixer groups; each follows one exposed parameter.
  enum class Group { Music, SFX };

  static void SetFloat(std::string_view parameter, float dB);
  static std::optional<float> GetFloat(std::string_view parameter);
  // Linear gain for a dB value (-80 dB and below is silence).
  static float DbToGain(float dB);
  static void ResetForTests();

  // "Music" or "SFX".
  static std::string_view GroupName(Group group);
  // The parameter a group follows: "MusicVolume" or "SFXVolume".
  static std::string_view GroupParameter(Group group);
  // Linear gain of a group now.
  static float GroupGain(Group group);
};

}  // namespace eng
