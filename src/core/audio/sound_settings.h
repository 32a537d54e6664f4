#pragma once
// The player's two sound settings, kept in the engine preferences "Music" and "SFX" (1 on, 0 off;
// on when absent), and the mixer parameters "MusicVolume" and "SFXVolume" they drive (0 dB on,
// -80 dB off). One owner, so that the mixer follows the preferences from the first frame of the
// first scene, before any menu has read them.
namespace Pelkin {

class SoundSettings {
 public:
  static bool MusicOn();
  static bool SFXOn();
  // Sets both mixer parameters from the stored preferences; stores nothing.
  static void ApplyStored();
  // Applies one setting and stores it.
  static void SetMusic(bool on);
  static void SetSFX(bool on);
};

}  // namespace Pelkin
