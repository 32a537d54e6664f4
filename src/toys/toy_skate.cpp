#include "src/toys/toy_skate.h"

#include <cmath>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "src/animals/animal_animations_list.h"
#include "src/animals/animation_list_skate.h"
#include "src/animals/animal_behaviour.h"
#include "src/core/world/world.h"

namespace Pelkin {
namespace {
constexpr float kTwoPi = 2 * eng::kPi;
constexpr float kWallGap = 1.5f;       // the board keeps this far off the side walls
}  // namespace

void ToySkate::DescribeFields(eng::FieldSink& out) const {
  ToyBase::DescribeFields(out);
  out.Add("cyclesCompleted", cyclesCompleted);
  out.Add("currentTrick", currentTrick);
  out.Add("riding", riding);
}

float ToySkate::Range() const {
  // Never past the walls, wherever the board stands.
  const World* w = World::instance;
  const float x = transform().position().x;
  float r = rideRange;
  if (w) r = std::fmin(r, std::fmin(x + w->roomWidthLeft - kWallGap, w->roomWidthRight - kWallGap - x));
  return std::fmax(r, 0.0f);
}

void ToySkate::Start() {
  if (AnimationListSkate* list = animList.Get()) {
    animController = list->Init();
    if (animController) animController->PlayAni(list->Idle, false);
  }
}

void ToySkate::PlayBoard(bool idle, int dir) {
  AnimationListSkate* list = animList.Get();
  if (!list || !animController) return;
  animController->PlayAni(idle ? list->Idle : dir == -1 ? list->RideLeft : list->RideRight, false);
}

void ToySkate::BeginEquip(eng::GameObject& obj) {
  isCycleCompleted = false;
  cyclesCompleted = 0;
  ToyBase::BeginEquip(obj);
}

void ToySkate::EndEquip() {
  ToyBase::EndEquip();
  LiftRiderPivot(true, {0, kPivotLift, 0});
  BeginToyAnimation();
  if (AnimalAnimationsList* list = animal.Get() ? animal->animList() : nullptr) PlayOnAnimal(list->ToungeOut, true);
}

void ToySkate::BeginToyAnimation() {
  riding = true;
  ending = false;
  ridePhase = 0;
  ChangeWheelDirection(-1);
}

void ToySkate::StopToyAnimation() {
  // Rolls on to its spot, then stops there.
  if (riding) ending = true;
}

void ToySkate::ChangeWheelDirection(int dir) {
  direction = dir;
  PlayToySound(Sounds::SkateboardRide, 1, true, 0.25f);
  PlayBoard(false, dir);
  if (AnimalAnimationsList* list = animal.Get() ? animal->animList() : nullptr)
    PlayOnAnimal(dir == -1 ? list->IdleLeft : list->IdleRight, false);
}

void ToySkate::BeginInAirAnim() {
  PlayToySound(Sounds::SkateboardJump, 1);
  if (AnimalAnimationsList* list = animal.Get() ? animal->animList() : nullptr) {
    PlayOnAnimal(list->InTheAir, true);
    PlayOnAnimal(list->Surprise, true);
  }
}

void ToySkate::EndInAirAnim() {
  if (AnimalAnimationsList* list = animal.Get() ? animal->animList() : nullptr) {
    PlayOnAnimal(list->Idle, true);
    PlayOnAnimal(list->ToungeOut, true);
  }
}

void ToySkate::Ride(float dt) {
  eng::GameObject* board = skateboard.Get();
  if (!riding) return;
  const float before = ridePhase;
  ridePhase += dt * kTwoPi / ridePeriod;
  // Quarter turns: the far ends (direction changes) and the spot in the middle (a pass begins).
  const int q0 = static_cast<int>(std::floor(before / (kTwoPi / 4))), q1 = static_cast<int>(std::floor(ridePhase / (kTwoPi / 4)));
  for (int q = q0 + 1; q <= q1; ++q) {
    const int k = q % 4;
    if (k == 1) ChangeWheelDirection(1);   // far left: back to the right
    if (k == 3) ChangeWheelDirection(-1);  // far right: back to the left
    if (k == 0) {                          // back at the spot, going left again
      IdleCycleCompleted();
      const int limit = equipType == EquipType::Force ? maxCyclesForced : maxCyclesAuto;
      if (cyclesCompleted >= limit) {
        cyclesCompleted = 0;
        StopToyAnimation();
      }
    }
    if ((k == 0 || k == 2) && ending) {
      // At the spot: the ride is over.
      riding = ending = false;
      ridePhase = 0;
      direction = 0;
      if (board) board->transform().EditLocalPosition().x = 0;
      PlayBoard(true, 0);
      EndAnimationCompleted();
      return;
    }
    if ((k == 0 || k == 2) && currentTrick > 0 && trickInAir == 0) {
      trickInAir = currentTrick;
      trickPhase = 0;
      BeginInAirAnim();
    }
  }
  const float x = -Range() * std::sin(ridePhase);
  float y = 0, boardAngle = 0;
  if (trickInAir > 0) {
    // A trick takes the pass from the spot to the far end and back: half a ride.
    trickPhase += dt * 2 / ridePeriod;
    const float t = std::fmin(trickPhase, 1.0f);
    y = 4 * kTrickHeight * t * (1 - t);
    if (tricks[static_cast<size_t>(trickInAir) % tricks.size()] == "kickflip") boardAngle = 360 * t;
    if (trickPhase >= 1) {
      trickInAir = 0;
      EndInAirAnim();
      ResetTrickNumber();
    }
  }
  if (board) {
    board->transform().SetLocalPosition({x, y, board->transform().localPosition().z});
    board->transform().SetLocalAngleZ(boardAngle);
  }
}

void ToySkate::Update() {
  ToyBase::Update();
  Ride(eng::Time::deltaTime);
  // The rider stands on the rolling board.
  if (state == ToyState::Equipped)
    if (eng::GameObject* o = animalObject.Get()) {
      o->transform().SetPosition(SeatPosition() + eng::Vec3{0, kPivotLift, 0});
      const bool spin = trickInAir > 0 && tricks[static_cast<size_t>(trickInAir) % tricks.size()] == "spin";
      o->transform().SetRotation(eng::Quat::EulerZ(spin ? 360 * std::fmin(trickPhase, 1.0f) : SeatAngle()));
    }
}

void ToySkate::OnEnable() {
  if (state == ToyState::Equipped && !riding) BeginToyAnimation();
}

void ToySkate::EquipedUpdate() {
  // No stay timer: the ride's end lets the rider off.
  if (isCycleCompleted) {
    isCycleCompleted = false;
    BeginRemove();
  }
}

void ToySkate::OnTouch(const PelkTouchPtr& touch) {
  ToyBase::OnTouch(touch);
  if (state != ToyState::Equipped) return;
  equipType = EquipType::Force;
  currentTrick = eng::Random::RangeInt(1, static_cast<int>(tricks.size()) - 1);
  cyclesCompleted = 0;
  if (!riding) BeginToyAnimation();
  ending = false;
}

void ToySkate::BeginRemove() {
  if (state != ToyState::Equipped) return;
  if (AnimalBehaviour* a = animal.Get()) a->transform().SetRotation(eng::Quat{});
  LiftRiderPivot(false, {0, kPivotLift, 0});
  ToyBase::BeginRemove();
  // Off the board where it is now; the board rolls home on its own.
  StopToyAnimation();
  trickInAir = 0;
  isCycleCompleted = false;
  cyclesCompleted = 0;
}

}  // namespace Pelkin
