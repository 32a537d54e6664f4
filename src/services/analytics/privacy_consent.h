#pragma once
// Whether the player has agreed to the privacy policy in this run. While the partner asks for the
// agreement (switch "400" on) nothing about the player leaves the device before it: analytics hits
// wait in their queue, and tracker calls are dropped. With the switch off no agreement is asked for.
namespace Pelkin {

class PrivacyConsent {
 public:
  static constexpr const char* kSwitch = "400";

  // The player started the game with the consent box ticked.
  static void Give();
  static bool Given();

  static void ResetForTests();

 private:
  static inline bool given_ = false;
};

}  // namespace Pelkin
