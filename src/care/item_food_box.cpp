/*
 * Runs a drag as a small state machine: Dragging ends in Hidden when an animal takes the food and
 * in Returning otherwise, and both lead back to None. The baby colliders go off in OnTouch, so
 * each way out of Dragging has to switch them on again. Animals are found by collider tag, then
 * through the Touchable's handler.
 */
#include "src/care/item_food_box.h"

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "src/animals/animal_behaviour.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/world/world.h"
#include "src/input/touchable.h"

namespace Pelkin {

void ItemFoodBox::DescribeFields(eng::FieldSink& out) const {
  ItemBehaviour::DescribeFields(out);
  if (const AnimalBehaviour* a = animal.Get()) out.Add("animal", a->gameObject().Path());
}

void ItemFoodBox::SetBabyColliders(bool active) {
  if (World* w = World::instance) w->SetBabyCollidersActive(active);
}

void ItemFoodBox::OnTouch(const PelkTouchPtr& t) {
  touchOffset = position() - t->screenPos;
  touch = t;
  state = ItemState::Dragging;
  SetBabyColliders(false);
  SoundController::Play(Sounds::Pop);
}

void ItemFoodBox::CancelInteraction() {
  ItemBehaviour::CancelInteraction();
  SetBabyColliders(true);
}

AnimalBehaviour* ItemFoodBox::AnimalOf(const eng::Collider2D& c) {
  const Touchable* t = c.gameObject().GetComponent<Touchable>();
  return t ? dynamic_cast<AnimalBehaviour*>(t->handler.Get()) : nullptr;
}

void ItemFoodBox::Update() {
  switch (state) {
    case ItemState::Returning:
      if (GlideHome(false)) state = ItemState::None;
      break;
    case ItemState::Dragging:
      DraggingFrame();
      break;
    case ItemState::Hidden: {
      const AnimalBehaviour* a = animal.Get();
      // Any end of the meal frees the box, also an empty reference or an animal that left Eating
      // early.
      if (!a || a->state != AnimalState::Eating) state = ItemState::None;
      break;
    }
    case ItemState::None:
      break;
  }
}

void ItemFoodBox::DraggingFrame() {
  FollowFinger(touchOffset);
  const std::vector<eng::Collider2D*> under = CollidersUnder();
  for (eng::Collider2D* c : under) {
    if (c->gameObject().tag != TagFilter) continue;
    animal = AnimalOf(*c);
    if (AnimalBehaviour* a = animal.Get(); a && a->CanEat() && a->state == AnimalState::Walking)
      a->SetState(AnimalState::StopForFood);
    // The first tagged collider settles the hover, even when it yields no animal; the drop below
    // goes on to the next one.
    break;
  }
  // On the frame of the lift the animal may just have been put in StopForFood above, so the drop
  // asks CanEat again and does not require Walking.
  if (!FingerLifted()) return;
  for (eng::Collider2D* c : under) {
    if (c->gameObject().tag != TagFilter) continue;
    AnimalBehaviour* a = AnimalOf(*c);
    if (!a || !a->CanEat()) continue;
    a->SetState(AnimalState::Eating);
    animal = a;  // the meal the box waits out
    SetPosition(initialPos);
    state = ItemState::Hidden;
    touch.reset();
    SetBabyColliders(true);
    return;
  }
  timer = 0;
  state = ItemState::Returning;
  touch.reset();
  SetBabyColliders(true);
}

}  // namespace Pelkin
