#pragma once
// Drives every popup panel: the bonus coins, the offer to shorten the matching machine's wait, the
// privacy policy, the shop and games panels, the postcard game's coins video and the mini-games'
// results. The template sets the kind (`popupType`); the behaviour branches on it.
//
// Opening (each time the object becomes active) pauses the room's notifications and closes the
// shop unless this is the shop; a popup that covers the screen keeps touches off the room with its
// own full-screen image. "Dismiss" destroys the popup's object without the closing step.
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "src/ui/popups/ad_state.h"
#include "src/ui/popups/popups.h"
#include "src/ui/popups/reward_data.h"

namespace eng {
class Text;
}

namespace Pelkin {

class Machine;
class PostcardController;

class PopupController : public eng::Component {
 public:
  const char* TypeName() const override { return "PopupController"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr int kSkipMinutes = 15;  // the machine popup moves the target this much earlier

  Popups popupType = Popups::MatchingMachine;
  bool animateIn = true;   // grows from scale 0 to 1 when shown
  float smoothTime = 0.2f; // seconds, damping time of the grow-in
  float scale = 0, velocity = 0;
  bool clickAnywhere = false;  // any new press on the screen closes it
  int watchAdCoinReward = 50;
  int bonusCoinsReward = 10;
  AdState adState = AdState::None;
  eng::Ref<Machine> machine;  // of an AdToSkipMatching popup
  eng::Ref<eng::Text> score, highscore, coinsCollected;  // result lines; any may be missing
  eng::Ref<PostcardController> postcardGame;  // set when the popup lives in the postcard game

  // The main button.
  void ButtonPress();
  // The close button, and the common closing step.
  void Close();
  // A rewarded video was watched to the end: the next frame grants its reward. `location` unused.
  void ShowAd(std::string_view location);
  // Pays the video's coins into the postcard game's coin bar, then closes.
  void RewardCoins();
  void InitPopupData(const RewardData& data);
  void ResetScale();

  void OnEnable() override;
  void Update() override;

 private:
  void Dismiss();
  void ApplyScale();
  eng::Vec3 WorldPointOfPopup() const;
  int64_t openedFrame_ = -1;  // a press in the opening frame is the one that opened the popup
};

}  // namespace Pelkin
