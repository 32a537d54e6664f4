#include "src/minigames/postcard/postcard_controller.h"

#include "engine/core/game_object.h"
#include "src/ui/popups/popup_controller.h"

namespace Pelkin {

void PostcardController::CloseWatchAddPopUp() {
  PopupController* popup = watchAdGetCoinsPopup.Get();
  if (!popup) return;
  popup->gameObject().SetActive(false);
  popup->ResetScale();
  // The postcard game lifts its input block here once it exists.
}

}  // namespace Pelkin
