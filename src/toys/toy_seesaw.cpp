/*
 * Alternates between tipping the board and a one-second throw while riders sit on both seats.
 * Tipping moves `rot` towards the limit on the current `side`; passing it starts the throw, and
 * the landing flips `side`, which makes the other seat the next to be thrown. The seats keep their
 * own lifecycle, and this code reads their state and places their riders. Taps queue a trick for
 * the next throw.
 */
#include "src/toys/toy_seesaw.h"

#include <cmath>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "src/animals/animal_animations_list.h"
#include "src/animals/animal_behaviour.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/world/world.h"
#include "src/input/hover_feedback.h"
#include "src/toys/toy_seesaw_base.h"

namespace Pelkin {

void ToySeesaw::DescribeFields(eng::FieldSink& out) const {
  out.Add("side", side);
  out.Add("rot", rot);
  out.Add("midair", midair);
  out.Add("queuedTrickRotation", queuedTrickRotation);
}

ToySeesawBase* ToySeesaw::Thrown() const { return seats[side > 0 ? 1 : 0].Get(); }

void ToySeesaw::Start() {
  // Starts fully tipped against `side` = 1, so with the default values the first tip covers 30
  // degrees and takes 15 seconds.
  rot = -rotationLimit;
  if (eng::GameObject* p = pivotTransform.Get()) p->transform().SetLocalAngleZ(rot);
}

void ToySeesaw::OnTouch(const PelkTouchPtr& touch) {
  bool both = true;
  ToySeesawBase* firstFree = nullptr;
  for (const auto& ref : seats) {
    ToySeesawBase* s = ref.Get();
    if (!s) continue;
    if (s->state == ToyState::Equipped) {
      s->equipedTimer = eng::Random::Range(0, 1);  // the riders stay a little longer
    } else {
      both = false;
      if (!firstFree) firstFree = s;
    }
  }
  if (both && !trickRotations.empty()) {
    // Kept until the next throw begins; another tap before then replaces it.
    queuedTrickRotation = trickRotations[static_cast<size_t>(eng::Random::RangeInt(0, static_cast<int>(trickRotations.size()) - 1))];
  } else if (firstFree && firstFree->state == ToyState::Empty) {
    if (HoverFeedback* h = firstFree->hoverFeedback.Get()) h->HoldWith(touch);
  }
}

void ToySeesaw::Update() {
  ToySeesawBase* thrown = Thrown();
  if (!thrown || thrown->state != ToyState::Equipped) {
    if (midair) {
      // The flyer got off mid-throw (a swipe): the throw is over and the other end is next.
      midair = false;
      midairY = animalRotation = 0;
      side = -side;
    }
    return;
  }
  const float dt = eng::Time::deltaTime;
  if (midair) {
    jumpTimer += dt;
    const float t = std::fmin(jumpTimer, 1.0f);
    // A parabola that is 0 at both ends and jumpHeight in the middle: with height 2 it gives 1.5
    // at t = 0.25 and 2 at t = 0.5. Capping t at 1 keeps a long frame from putting the rider below
    // its seat.
    midairY = 4 * jumpHeight * t * (1 - t);
    animalRotation = trickRotation * t;
    if (jumpTimer >= 1) {
      animalRotation = 0;
      midairY = 0;
      midair = false;
      // From here Thrown() names the other seat, while the local `thrown` still means the rider
      // that has just landed and goes back to Idle.
      side = -side;
      if (AnimalAnimationsList* list = thrown->animal.Get() ? thrown->animal->animList() : nullptr)
        thrown->PlayOnAnimal(list->Idle, true);
    }
  } else {
    bool both = true;
    // Both riders are needed only to tip; a throw already under way finishes even if the other one
    // leaves.
    for (const auto& ref : seats) both = both && ref.Get() && ref->state == ToyState::Equipped;
    if (both) {
      if (eng::GameObject* p = pivotTransform.Get()) p->transform().SetLocalAngleZ(rot);
      rot += dt * speedMultiplier * static_cast<float>(side);
      if (std::fabs(rot) > rotationLimit) {
        midairY = 0;
        jumpTimer = 0;
        midair = true;
        // Moved out of the queue and cleared, so one tap gives one trick, and a tap during this
        // throw counts for the next.
        trickRotation = queuedTrickRotation;
        queuedTrickRotation = 0;
        // Set exactly to the limit, so that the first step back after the flip falls inside it. An
        // overshoot left in place could exceed the limit again and throw at once.
        rot = rotationLimit * static_cast<float>(side);
        if (AnimalAnimationsList* list = thrown->animal.Get() ? thrown->animal->animList() : nullptr)
          thrown->PlayOnAnimal(list->InTheAir, true);
        thrown->PlayToySound(Sounds::AnimalJump, 2);
        thrown->PlayToySound(Sounds::SeesawSwings, 2);
      }
    }
  }
  // The riders sit on their seats; the thrown one flies above its own.
  for (const auto& ref : seats) {
    ToySeesawBase* s = ref.Get();
    if (!s || s->state != ToyState::Equipped) continue;
    eng::GameObject* o = s->animalObject.Get();
    if (!o) continue;
    // Asked afresh, since `side` may have flipped above; a rider that has just landed is then
    // placed upright on its seat.
    const bool isThrown = s == Thrown();
    o->transform().SetPosition(s->SeatPosition() + eng::Vec3{0, (isThrown ? midairY : 0) + ToySeesawBase::kPivotLift, 0});
    o->transform().SetRotation(isThrown ? eng::Quat::EulerZ(animalRotation) : eng::Quat{});
  }
}

}  // namespace Pelkin
