#pragma once
// Marks a panel or popup that the back key (Escape) closes, as a phone's back button does: the
// most recently opened one still open goes first, through its own close button, so closing by key
// is exactly closing by tap. Only with none open does the back key reach the room.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Button;
}

namespace Pelkin {

class BackKeyClose : public eng::Component {
 public:
  const char* TypeName() const override { return "BackKeyClose"; }

  // The panel's way out; without one the panel stays, but the key still stops at it.
  eng::Ref<eng::Button> closeButton;

  // Presses the close button of the topmost open panel. False when no panel is open.
  static bool CloseTopmost();

  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::vector<eng::Ref<BackKeyClose>>& Open();  // in order of opening, newest last
};

}  // namespace Pelkin
