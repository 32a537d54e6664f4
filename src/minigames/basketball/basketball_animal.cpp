/*
 * Drives one animal through its round as a ball by a single state value that the physics step, the
 * contact callbacks and the cannon share. It walks in under FixedUpdate, becomes Ready, and flies
 * once the cannon calls ShootFromCannon. In flight the triggers decide a score and the ground or a
 * side wall a miss. After either, the stay callbacks time how long it has lain still, and Rested
 * sends it back to the queue or off the screen. The queue moves up through the controller's
 * MountNextAnimal, called once the outcome is known.
 */
#include "src/minigames/basketball/basketball_animal.h"

#include <cmath>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/particle_emitter.h"
#include "src/animals/skeleton_animations_controller.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/world/coins_bar.h"
#include "src/minigames/basketball/basket_net_anim_control.h"
#include "src/minigames/basketball/basketball_animal_animation_list.h"
#include "src/minigames/basketball/basketball_game_controller.h"
#include "src/minigames/basketball/basketball_progress.h"
#include "src/minigames/basketball/basketball_reward.h"
#include "src/ui/tweens/lerp_scale.h"

namespace Pelkin {
namespace {

constexpr float kWalkSpeed = 6;  // world units a second
using State = BasketballAnimalState;

bool IsBasketRing(const std::string& name) {
  return name == "basketLarge" || name == "basketMedium" || name == "basketSmall";
}

}  // namespace

void BasketballAnimal::DescribeFields(eng::FieldSink& out) const {
  out.Add("state", static_cast<int>(state));
  out.Add("clearShot", clearShot);
  out.Add("canSwitchState", canSwitchState);
  out.Add("moveTimer", moveTimer);
}

BasketballGameController* BasketballAnimal::Game() const { return BasketballGameController::instance; }

// Null until the animation list has its controller, so callers test the result before they play
// anything.
SkeletonAnimationsController* BasketballAnimal::animController() const {
  const BasketballAnimalAnimationList* list = animList.Get();
  return list ? list->actions.get() : nullptr;
}

void BasketballAnimal::InitOffSreenPosition(int index) {
  state = State::Init;
  clearShot = false;
  canSwitchState = false;
  const BasketballGameController* game = Game();
  // Without a controller the size falls back to 4, which makes w about 7.11. Index 0 then starts
  // at x = −8.11, index 1 at −9.91, and the exit on the right lies at 9.11.
  const float w = (game ? game->orthographicSize : 4) * 1920.0f / 1080.0f;
  const eng::Vec3 p = transform().localPosition();
  screenLeftPos = {-1 - w - 1.8f * static_cast<float>(index), p.y, 0};
  screenRightPos = {w + 2, p.y, p.z};
  transform().SetLocalPosition(screenLeftPos);
  // Kept as the parking place that RemovedFromStage returns the animal to.
  beginPos = screenLeftPos;
  if (eng::Rigidbody* body = rb.Get()) {
    body->interpolation = eng::RigidbodyInterpolation::Interpolate;
    body->isKinematic = true;
    body->useGravity = false;
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
  }
}

void BasketballAnimal::SetSkin(const std::string& kind) {
  eng::SkeletonAnimation* s = skeleton.Get();
  if (!s || !s->skeleton()) return;
  // An unknown skin is logged and no more; the pose is still reset below.
  if (!s->skeleton()->SetSkin(kind)) eng::Log::Warning("Basketball: the animal skeleton has no skin '" + kind + "'");
  s->skeleton()->SetSlotsToSetupPose();
  s->skeleton()->SetToSetupPose();
}

void BasketballAnimal::Update() {
  BasketballAnimalAnimationList* list = animList.Get();
  // The list may become ready some frames after the start, so this is polled; isInitialized keeps
  // Init from running again.
  if (list && list->isReady && !list->isInitialized) {
    list->Init();
    if (SkeletonAnimationsController* c = animController()) c->PlayAni(list->Idle, true);
    state = State::Ready;
  }
}

// Prepares the walk without starting it; GoToTarget does that. The spot's position is copied, so a
// spot that moves later is not followed, and a null spot leaves the former targetPos in place.
void BasketballAnimal::SetTarget(eng::GameObject* spot) {
  target = spot;
  if (spot) targetPos = spot->transform().position();
  SetAnimalMaterial();
  WalkMode();
}

// The argument is ignored: the time comes from the distance in x, so 12 units take 2 s at 6 units
// a second. Kinematic for the walk, so that gravity and contacts do not pull against the positions
// FixedUpdate sets.
void BasketballAnimal::GoToTarget(float) {
  transform().SetLocalRotation({});
  if (eng::Rigidbody* body = rb.Get()) {
    body->isKinematic = true;
    body->useGravity = false;
  }
  const eng::Vec3 p = transform().position();
  startPos = {p.x, p.y, -0.1f};
  const float dx = targetPos.x - startPos.x;
  if (SkeletonAnimationsController* c = animController(); c && animList)
    c->PlayAni(dx < 0 ? animList->WalkLeft : animList->WalkRight, true);
  moveTime = std::fabs(dx) / kWalkSpeed;
  // The default moveForce of 40 plays the walk at four times its speed; ReadyForCannon puts the
  // scale back to 1.
  if (animList && animList->TrackMovement) animList->TrackMovement->setTimeScale(moveForce / 10);
  state = State::MoveToTarget;
}

// Ends the walk: the body becomes dynamic again and the state Ready, the one state in which the
// cannon's trigger accepts an animal. One random emotion plays through, then Neutral loops behind
// it.
void BasketballAnimal::ReadyForCannon() {
  if (eng::Rigidbody* body = rb.Get()) {
    body->isKinematic = false;
    body->useGravity = true;
  }
  if (SkeletonAnimationsController* c = animController(); c && animList) {
    c->PlayAni(animList->Idle, true);
    c->PlayRandomAni(animList->emotionAni, false);
    c->AddToPlaySequence(animList->Neutral, true, 0);
  }
  state = State::Ready;
  if (animList && animList->TrackMovement) animList->TrackMovement->setTimeScale(1);
}

void BasketballAnimal::ShootFromCannon() {
  state = State::InAir;
  flightTimer = 0;
  clearShot = false;
  // Resting in the queue counts for nothing in flight: every shot is judged from the moment it is fired.
  canSwitchState = false;
  collisionStayTimer = 0;
  stuckStayTimer = 0;
  if (SkeletonAnimationsController* c = animController(); c && animList) c->PlayAni(animList->InTheAir, true);
  // The cannon hid the shadow while the animal sat in the barrel.
  if (eng::GameObject* s = shadow.Get()) s->SetActive(true);
}

// A miss. The next animal is called up at once, while this one still lies on the court; it walks
// off later, when Rested finds it still.
void BasketballAnimal::RemoveFromStage() {
  state = State::RemoveFromScreen;
  if (BasketballGameController* game = Game()) game->MountNextAnimal();
}

void BasketballAnimal::MoveFromScreen() {
  if (eng::Rigidbody* body = rb.Get()) {
    body->isKinematic = true;
    body->useGravity = false;
  }
  transform().SetLocalRotation({});
  if (SkeletonAnimationsController* c = animController(); c && animList) c->PlayAni(animList->WalkRight, true);
  const eng::Vec3 p = transform().position();
  // Same speed as the walk in: from x = 3 to an exit at 9.11 takes about 1 s. The timer restarts
  // here because MoveAlong measures from startPos.
  moveTime = std::fabs(p.x - screenRightPos.x) / kWalkSpeed;
  moveTimer = 0;
  startPos = p;
  if (animList && animList->TrackMovement) animList->TrackMovement->setTimeScale(moveForce / 10);
  state = State::MoveOffScreen;
}

void BasketballAnimal::RemovedFromStage() {
  state = State::Removed;
  // Leaves the controller's game first and asks for CheckGameState last, so that check runs with
  // this animal already out, stopped and parked.
  if (BasketballGameController* game = Game()) game->RemoveFromGame(*this);
  if (eng::Rigidbody* body = rb.Get()) {
    body->interpolation = eng::RigidbodyInterpolation::None;
    body->isKinematic = true;
    body->useGravity = false;
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
  }
  transform().SetLocalRotation({});
  transform().SetLocalPosition(beginPos);
  if (eng::GameObject* s = shadow.Get()) s->SetActive(false);
  if (BasketballGameController* game = Game()) game->CheckGameState();
}

void BasketballAnimal::AddToQue() {
  clearShot = false;
  if (BasketballGameController* game = Game()) {
    // Goes to the back before the next one is mounted, so the queue is in its new order when
    // MountNextAnimal looks at it.
    game->MoveToEndOfQueue(*this);
    game->MountNextAnimal();
  }
}

void BasketballAnimal::SetBallMaterial() {
  if (eng::SphereCollider* c = myCollider.Get()) c->material = ball;
}

void BasketballAnimal::SetAnimalMaterial() {
  if (eng::SphereCollider* c = myCollider.Get()) c->material = animal;
}

// Both modes lock z, which keeps play in one plane. Walking also locks all rotation so the animal
// stays upright; CannonMode leaves the turn about z free, so a fired animal can spin and roll.
void BasketballAnimal::WalkMode() {
  if (eng::Rigidbody* body = rb.Get())
    body->constraints = eng::RigidbodyConstraints::FreezePositionZ | eng::RigidbodyConstraints::FreezeRotation;
}

void BasketballAnimal::CannonMode() {
  if (eng::Rigidbody* body = rb.Get())
    body->constraints = eng::RigidbodyConstraints::FreezePositionZ | eng::RigidbodyConstraints::FreezeRotationX |
                        eng::RigidbodyConstraints::FreezeRotationY;
}

void BasketballAnimal::MoveAlong(eng::Vec3 to) {
  moveTimer += eng::Time::fixedDeltaTime;
  // A walk of no length counts as finished at once and avoids a division by zero. On the last step
  // t can pass 1, so FixedUpdate then puts the animal exactly on its goal.
  const float t = moveTime > 0 ? moveTimer / moveTime : 1;
  transform().SetLocalPosition(eng::Lerp(startPos, to, t));
}

void BasketballAnimal::FixedUpdate() {
  if (state == State::MoveToTarget) {
    MoveAlong(targetPos);
    if (moveTimer >= moveTime) {
      moveTimer = 0;
      // Set before ReadyForCannon turns the body dynamic, so physics takes over from the exact
      // spot. The timer is cleared for the next walk, since GoToTarget does not do it.
      transform().SetLocalPosition(targetPos);
      ReadyForCannon();
    }
  } else if (state == State::MoveOffScreen) {
    MoveAlong(screenRightPos);
    if (moveTimer >= moveTime) {
      moveTimer = 0;
      transform().SetLocalPosition(beginPos);
      RemovedFromStage();
    }
  } else if (state == State::InAir || state == State::AddToRow || state == State::RemoveFromScreen) {
    // These are the states with a dynamic body, which could fall or fly out of the court.
    CheckEscape();
  }
}

void BasketballAnimal::CheckEscape() {
  const eng::Vec3 p = transform().position();
  const float side = screenRightPos.x + kSideMargin;
  std::string why;
  // Written as a negated "inside" test so that a position that is not a number counts as outside
  // too. With an exit at x = 9.11 the side limit is 13.11.
  if (!(p.y >= kLowestY && p.y <= kHighestY && std::fabs(p.x) <= side)) why = "left every collider";
  if (state == State::InAir) {
    // Counts the flight alone; an animal that has landed or scored has no time limit here.
    flightTimer += eng::Time::fixedDeltaTime;
    if (why.empty() && flightTimer > kMaxFlightSeconds) why = "did not land in " + std::to_string(static_cast<int>(kMaxFlightSeconds)) + " s";
  }
  if (!why.empty()) TakeOut(why);
}

void BasketballAnimal::TakeOut(const std::string& why) {
  // Taken before RemovedFromStage parks the animal, or the log would show the parking place.
  const eng::Vec3 p = transform().position();
  eng::Log::Warning("Basketball: " + gameObject().name + " " + why + " at (" + std::to_string(p.x) + ", " +
                    std::to_string(p.y) + "); out of the game");
  // A missed animal has already let the queue move up (and the next may sit in the cannon).
  const bool queueMoved = state == State::RemoveFromScreen;
  RemovedFromStage();
  if (BasketballGameController* game = Game(); game && !queueMoved) game->MountNextAnimal();
}

void BasketballAnimal::Stop() {
  // Cleared so that the next stay contact does not count as rested again until a new wait has run
  // out.
  canSwitchState = false;
  if (eng::Rigidbody* body = rb.Get()) {
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
  }
}

void BasketballAnimal::OnCollisionEnter(const eng::Collision& c) {
  // A new contact starts both waits over, so an animal that is still bouncing does not count as
  // lying still.
  collisionStayTimer = 0;
  stuckStayTimer = 0;
  const std::string& name = c.gameObject().name;
  if (state == State::InAir) {
    if (name == "board") SoundController::Play(Sounds::WoodBoardhit);
    if (name == "rim") SoundController::Play(Sounds::BasketballHitRim);
  }
  if (state == State::InAir || state == State::RemoveFromScreen || state == State::AddToRow)
    SoundController::Play(Sounds::BallHit);
  if (name != "Ground") return;
  // Changes the state to RemoveFromScreen, so the spin check right below already applies to this
  // same landing. A scored animal is in AddToRow by now and is not counted as a miss.
  if (state == State::InAir) RemoveFromStage();
  // Landed: the spin goes, so the animal slides to a stop instead of rolling on for good.
  if (state == State::RemoveFromScreen || state == State::AddToRow)
    if (eng::Rigidbody* body = rb.Get()) body->SetAngularVelocity({0, 0, 0});
}

// Adds up contact time: 0.5 s on the ground, or 1.5 s on anything else, marks the animal as
// rested. With a step of 0.02 s the ground takes about 25 calls. It runs in every state, in the
// queue as well.
void BasketballAnimal::OnCollisionStay(const eng::Collision& c) {
  const float dt = eng::Time::fixedDeltaTime;
  if (c.gameObject().name == "Ground") {
    collisionStayTimer += dt;
    if (collisionStayTimer >= collisionStayTime) {
      canSwitchState = true;
      collisionStayTimer = 0;
    }
  } else {
    stuckStayTimer += dt;
    if (stuckStayTimer >= stuckStayTime) {
      canSwitchState = true;
      stuckStayTimer = 0;
    }
  }
  if (canSwitchState) Rested(c.gameObject().name);
}

void BasketballAnimal::Rested(const std::string& on) {
  BasketballGameController* game = Game();
  if (state == State::AddToRow) {
    // The level is raised and set up before AddToQue, so the next animal is mounted into the new
    // level.
    Stop();
    if (game) {
      game->IncreaseLevel();
      if (BasketballProgress* p = game->progress.Get()) p->MoveToNewPos();
      game->InitLevel();
    }
    AddToQue();
  } else if (state == State::RemoveFromScreen) {
    // Velocities are cleared before MoveFromScreen makes the body kinematic. The state it sets
    // keeps later contacts from starting the walk again.
    Stop();
    MoveFromScreen();
    if (game) game->CheckGameState();
  } else if (state == State::InAir) {
    // Come to rest on the rim or the board without scoring: a miss, or the run could never end.
    eng::Log::Info("Basketball: " + gameObject().name + " came to rest on '" + on + "'; a miss");
    // canSwitchState stays true here, so the next stay contact finds RemoveFromScreen and starts
    // the walk off without a second wait.
    RemoveFromStage();
  }
}

void BasketballAnimal::OnTriggerEnter(eng::Collider& other) {
  if (state != State::InAir) return;
  eng::GameObject& o = other.gameObject();
  const std::string& name = o.name;
  if (IsBasketRing(name)) {
    // The first half of a score: the reward below pays nothing unless a ring was passed in this
    // flight.
    clearShot = true;
  } else if (name == "bone2") {
    if (clearShot)
      if (LerpScale* pulse = o.GetComponent<LerpScale>()) pulse->StartLerp();
    if (auto* net = o.GetComponent<BasketNetAnimControl>(); net && rb) {
      const eng::Vec3 v = rb->velocity();
      // Direction wants a unit vector, so (3, 4) becomes (0.6, 0.8). A ball at rest in x and y has
      // no direction and leaves the net alone.
      const float len = std::sqrt(v.x * v.x + v.y * v.y);
      if (len > 0) net->Direction({v.x / len, v.y / len});
    }
  } else if (name == "reward" && clearShot) {
    BasketballGameController* game = Game();
    BasketballReward* r = game ? game->reward.Get() : nullptr;
    const eng::Vec3 at = o.transform().position();
    if (game && r) {
      // The coin value is read and paid before the reward is hidden. Without a reward or a coins
      // bar the shot still scores, just with no coins.
      if (CoinsBar* bar = game->coinsBar.Get()) bar->AddCoins(r->coinValue, at);
      r->Hide();
    }
    SoundController::Play(Sounds::BoxOpen);
    SoundController::Play(Sounds::BasketBallNet);
    if (game) eng::ParticleEmitter::Spawn(game->coinHitEffect, at + eng::Vec3{0, 0, -0.5f});
    // Leaving InAir makes both trigger callbacks return early from now on, so one flight is paid
    // once. The fall that follows ends in Rested.
    state = State::AddToRow;
    clearShot = false;
  }
}

void BasketballAnimal::OnTriggerExit(eng::Collider& other) {
  if (state != State::InAir) return;
  const std::string& name = other.gameObject().name;
  if (name == "Cannon") {
    // Back to the depth the animals walk at, once it is clear of the barrel.
    transform().EditLocalPosition().z = -0.1f;
  } else if (name == "LeftWallTrigger" || name == "RightWallTrigger") {
    // Past a side wall there is no ground to rest on, so the animal is parked at once, without the
    // walk off. Its state is then Removed, so a further wall trigger does nothing.
    RemovedFromStage();
    if (BasketballGameController* game = Game()) game->MountNextAnimal();
  }
}

}  // namespace Pelkin
