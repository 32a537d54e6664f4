#pragma once
// The one component through which a scene object takes fingers: it names what the object is and
// which component handles the touch, and forwards each new finger there. Trash, the coin bar and
// timers are handled here. Beds can only be hit while they are useful (decorating, or an animal
// being dragged over them).
//
// One handler reference stands for the per-kind references (animal, toy, gift box, ...): only the
// one matching `type` is ever set, and every handler implements TouchReceiver.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "src/core/world/trash_data.h"
#include "src/input/pelk_touch.h"
#include "src/input/touchable_types.h"

namespace eng {
class Collider2D;
}

namespace Pelkin {

class Touchable : public eng::Component {
 public:
  const char* TypeName() const override { return "Touchable"; }
  void DescribeFields(eng::FieldSink& out) const override;

  TouchableTypes type = TouchableTypes::None;
  eng::Ref<eng::Component> handler;    // a TouchReceiver
  eng::Ref<eng::Collider2D> myCollider;
  TrashData trashData;  // for Trash: the piece's record in the room's trash list

  // Called by the InputManager once per new finger on the object.
  void Touch(const PelkTouchPtr& touch);

  void Start() override;
  void Update() override;

 private:
  void CollectTrash();
  void TimerTouched();
};

}  // namespace Pelkin
