#pragma once
// The postcard mini-game's controller. For now it holds what its watch-a-video-for-coins popup
// uses: the scene's coin bar and the popup itself. Hats, recipients and sending come with the
// postcard game.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Pelkin {

class CoinsBar;
class PopupController;

class PostcardController : public eng::Component {
 public:
  const char* TypeName() const override { return "PostcardController"; }

  eng::Ref<CoinsBar> coinsBar;
  eng::Ref<PopupController> watchAdGetCoinsPopup;

  // Hides the coins popup and resets its scale for the next showing.
  void CloseWatchAddPopUp();
};

}  // namespace Pelkin
