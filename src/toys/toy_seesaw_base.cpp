#include "src/toys/toy_seesaw_base.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "src/animals/animal_behaviour.h"
#include "src/toys/toy_seesaw.h"

namespace Pelkin {

void ToySeesawBase::EndEquip() {
  ToyBase::EndEquip();  // its drop area goes off with the touch area
  LiftRiderPivot(true, {0, kPivotLift, 0});
}

void ToySeesawBase::BeginRemove() {
  if (state != ToyState::Equipped) return;
  if (AnimalBehaviour* a = animal.Get()) {
    a->transform().SetPosition(SeatPosition() + eng::Vec3{0, kPivotLift, 0});
    a->transform().SetRotation(eng::Quat{});
  }
  LiftRiderPivot(false, {0, kPivotLift, 0});
  ToyBase::BeginRemove();
}

void ToySeesawBase::EquipedUpdate() {
  // Its turn to be thrown comes first: the stay waits while the board tips its way. Alone on the
  // board, nothing tips, so the stay runs.
  const ToySeesaw* board = seesaw.Get();
  bool alone = true;
  if (board)
    for (const auto& s : board->seats) alone = alone && (s.Get() == this || !s.Get() || s->state != ToyState::Equipped);
  if (board && board->side == side && !alone) return;
  ToyBase::EquipedUpdate();
}

void ToySeesawBase::OnTouch(const PelkTouchPtr& touch) {
  if (animal.Get()) ToyBase::OnTouch(touch);  // the touch effect over the rider
  if (ToySeesaw* board = seesaw.Get()) board->OnTouch(touch);
}

}  // namespace Pelkin
