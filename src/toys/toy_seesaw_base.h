#pragma once
// One seat of the seesaw: a toy of kind Seesaw in its own right (its own drop area, body and
// lifecycle), placed by the board while it holds a rider. Its stay counts only while the board
// tips the other way, so each rider has its turn to be thrown before it gets off.
#include "engine/core/object.h"
#include "src/toys/toy_base.h"

namespace Pelkin {

class ToySeesaw;

class ToySeesawBase : public ToyBase {
 public:
  const char* TypeName() const override { return "ToySeesawBase"; }

  static constexpr float kPivotLift = 0.6f;  // the rider's pivot, raised to its middle (it may spin)

  eng::Ref<ToySeesaw> seesaw;  // the board
  int side = 1;                // this seat's side of the board, +1 right or -1 left

  void EndEquip() override;
  void BeginRemove() override;
  void EquipedUpdate() override;
  // Any touch on the seat or its rider is the board's.
  void OnTouch(const PelkTouchPtr& touch) override;

 private:
};

}  // namespace Pelkin
