/*
 * Runs an animal as a state machine: SetState runs the exit and entry code, Update advances the
 * timers and the per-frame part of the current state, and FixedUpdate turns that state into forces
 * and velocities. Contacts and touches feed back into it by calling SetState. InitStart builds the
 * body and starts the first state, while Init dresses the skeleton and supplies the animation
 * controller, without which the play calls do nothing. The body is either 3D (rb) or 2D (rb2d),
 * and the small helpers near the end act on whichever exists. In `destination`, x is the world x
 * and y is the world z (depth on the floor).
 */
#include "src/animals/animal_behaviour.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/smooth_damp.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/files.h"
#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/png_file.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "src/animals/animal_animations_list.h"
#include "src/animals/animal_hat.h"
#include "src/animals/mind_bubble.h"
#include "src/animals/skeleton_animations_controller.h"
#include "src/animals/touch_area.h"
#include "src/care/cool_down_timer.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/camera_movement.h"
#include "src/core/world/room_layout.h"
#include "src/core/world/world.h"
#include "src/machine/machine.h"
#include "src/toys/toy_ball.h"
#include "src/toys/toy_base.h"

namespace Pelkin {
namespace {
constexpr float kBodyRadius = 0.6f;                    // sphere and circle, world units
constexpr eng::Vec3 kBodyCenter{0, kBodyRadius, 0};    // the body rests on the floor at y = 0
constexpr float kEdgeScrollPixels = 128;               // finger this near a screen side scrolls the room
constexpr float kEdgeScrollSpeed = 16;                 // world units per second at the very edge
constexpr float kDragLift = -0.5f;                     // the held animal hangs this far below the finger
constexpr float kDragGain = 20;                        // 1/s: velocity = distance to the finger × gain
constexpr float kLostY = -100;                         // fell out of the room below this height

bool Tagged(const eng::GameObject& o, const char* tag) { return o.tag == tag; }

}  // namespace

void AnimalBehaviour::DescribeFields(eng::FieldSink& out) const {
  out.Add("type", AnimalTypeName(data.type));
  out.Add("lifeType", AnimalLifeTypeName(data.lifeType));
  out.Add("id", data.id);
  out.Add("state", AnimalStateName(state));
  out.Add("destinationX", destination.x);
  // The second component of `destination` is a depth, hence the z in the field name.
  out.Add("destinationZ", destination.y);
  out.Add("isGrounded", isGrounded);
  out.Add("babyFeedCounter", babyFeedCounter);
  out.Add("trashFeedTimes", trashFeedTimes);
  out.Add("adultHungerTimer", adultHungerTimer);
  out.Add("trashTimer", trashTimer);
  out.Add("babyScale", babyScale);
  if (dialog) out.Add("dialogState", static_cast<int>(dialog->state));
  out.Add("animalBedState", AnimalBedStateName(animalBedState));
}

AnimalAnimationsList* AnimalBehaviour::animList() const { return gameObject().GetComponent<AnimalAnimationsList>(); }

// The saved flag that tells a first appearance from a later start; id 7 gives "animalId
// 7_first_time_appear".
std::string AnimalBehaviour::FirstTimeKey(int id) { return "animalId " + std::to_string(id) + "_first_time_appear"; }

std::string AnimalBehaviour::HatPath() const { return AnimalHat::FilePath(AnimalTypeName(data.type)); }

// --- Start -------------------------------------------------------------------------------------

void AnimalBehaviour::InitStart() {
  interact_type = InteractionTypes::None;
  // The body has to exist first: the default mass and drag are read from it below, and the first
  // state sets its kinematic flag.
  Update2DToggle();
  PutOnFloor();
  DrawTrashTime();
  if (auto* body = rb.Get()) {
    defaultMass = body->mass;
    defaultDrag = body->drag;
  }
  // A forced animal gets a record made here, with its id read from the saved "<type>Number" (0
  // when absent). This comes before the unicorn test and the first-time key because both read
  // `data`.
  if (forceInit) {
    AnimalData record;
    record.Init(initAs, lifeType);
    record.id = SavedData::GetInt(std::string(AnimalTypeName(initAs)) + "Number", 0);
    Init(record);
  }
  if (data.type == AnimalTypes::unicorn)
    if (auto* stars = unicornStars.Get()) stars->SetActive(true);
  if (lifeType == AnimalLifeTypes::Baby) {
    // Kept in the field as well as applied, since PutInside and leaving InPod scale the animal by
    // babyScale again.
    babyScale = -20;  // 80 % of full size until it grows up
    ScaleBy(babyScale);
  } else {
    ScaleBy(0);
  }
  const std::string firstKey = FirstTimeKey(data.id);
  // 0 means this id has never appeared: it greets once with ShowAffection and the flag is stored,
  // so later starts go straight to Waiting.
  if (SavedData::GetInt(firstKey, 0) != 0) {
    SetState(AnimalState::Waiting);
  } else {
    SetState(AnimalState::ShowAffection);
    SavedData::SetInt(firstKey, 1);
  }
  StartNeeds();
  // A hat picture from the postcard game is worn from the start (AnimalHat).
  if (AnimalHat* h = gameObject().GetComponent<AnimalHat>()) h->Refresh();
}

void AnimalBehaviour::Init(const AnimalData& record) {
  // The record is stored even if there is no skeleton; in that case the early return below leaves
  // the animation controller as it was.
  data = record;
  eng::SkeletonAnimation* skel = skeletonAnimation.Get();
  if (!skel) {
    eng::Log::Warning("Animal " + gameObject().Path() + " has no skeleton to draw it");
    return;
  }
  if (World* w = World::instance) skel->Initialize(w->NextSkeleton());
  else skel->Initialize(true);
  if (eng::Skeleton* s = skel->skeleton()) {
    // An unknown skin is only logged; the animal carries on with the pose and animation set-up.
    if (!s->SetSkin(AnimalTypeName(data.type)))
      eng::Log::Warning("Animal skeleton has no skin '" + std::string(AnimalTypeName(data.type)) + "'");
    // A new skin's attachments appear once the slots are back in setup pose. The animation state
    // is then applied over that pose, and the touch box is fitted last so that it follows the
    // dressed, posed skeleton.
    s->SetSlotsToSetupPose();
    if (auto* st = skel->state()) st->Apply(*s);
    if (auto* area = dynamic_cast<eng::BoxCollider2D*>(touchableCollider.Get())) FitTouchArea(*skel, *area);
  }
  if (AnimalAnimationsList* list = animList()) animController_ = list->Init();
}

// The floor height depends on depth, so y is derived from z; x and z stay as they are. Without a
// World the floor is taken as y = 0.
void AnimalBehaviour::PutOnFloor() {
  eng::Vec3 p = transform().position();
  p.y = World::instance ? World::instance->GetYFromZ(p.z) : 0;
  transform().SetPosition(p);
}

// Sets the scale relative to full size and does not accumulate: -20 gives 0.8, 0 gives 1, and
// repeating a call changes nothing.
void AnimalBehaviour::ScaleBy(float percent) {
  const float s = 1 + percent / 100;
  transform().SetLocalScale({s, s, s});
}

// --- States ------------------------------------------------------------------------------------

void AnimalBehaviour::SetState(AnimalState s) {
  // `state` holds the old value through both the exit and the entry code. Entry code must not call
  // SetState itself, because the assignment below would overwrite the result. Passing the current
  // state is allowed and runs both halves again, which is how a walk picks a new destination.
  ExitState(state);
  EnterState(s);
  state = s;
  // Runs after the assignment, so it sees the new state, on each state change.
  PoopAfterMeals();
}

void AnimalBehaviour::EnterState(AnimalState s) {
  AnimalAnimationsList* list = animList();
  // A walk leaves the movement track sped up; each state starts from normal speed again.
  if (list && list->TrackMovement) list->TrackMovement->setTimeScale(1);
  // Does nothing without a controller or when the animation has no reference, so an incomplete
  // table leaves the current pose rather than failing.
  auto play = [&](const SkeletonAni& a, bool loop) {
    if (animController_ && !a.refAni.empty()) animController_->PlayAni(a, loop);
  };
  // Same guards as `play`, but the animation waits its turn behind what its track is already
  // playing.
  auto queue = [&](const SkeletonAni& a, bool loop) {
    if (animController_ && !a.refAni.empty()) animController_->AddToPlaySequence(a, loop, 0);
  };
  switch (s) {
    case AnimalState::Walking: {
      interact_type = InteractionTypes::None;
      isRagdoll = false;  // back on its feet
      const eng::Vec3 p = transform().position();
      start = lastPos = {p.x, p.y};
      // A one-shot request, raised after a talk or when something blocks the way: this walk gets a
      // destination with a clear path, and the next one an ordinary destination.
      if (checkForObjectsInPath) {
        destination = World::newDestinationWithClearPath(this);
        checkForObjectsInPath = false;
      } else {
        destination = World::newDestinationForAnimal(this);
      }
      timer = 0;
      // One random factor sets both pace and animation: r = 1.4 gives a force of 1.4 × moveForce
      // and a walk cycle at 2.1 times normal speed.
      const float r = eng::Random::Range(1, 2);
      runForce = r * moveForce;
      // Speed is still zero at the start of a walk, so the stuck tests in Update and
      // OnCollisionStay stay off until FixedUpdate has had a step.
      pushedSinceWalk_ = false;
      // Walking pushes the 3D body, so any 2D one is swapped out here. A freshly built 3D body is
      // kinematic, which is why it is released after the swap and not before.
      Toggle2DPhysics(false, false);
      SetKinematic(false);
      if (list) {
        // The walk cycle runs faster for a brisker walk so the feet keep up with the floor.
        if (list->TrackMovement) list->TrackMovement->setTimeScale(r * 1.5f);
        play(destination.x < start.x ? list->WalkLeft : list->WalkRight, true);
        play(list->Neutral, true);
      }
      break;
    }
    case AnimalState::Waiting:
      // Kinematic, so a bump cannot push a waiting animal along.
      SetKinematic(true);
      timer = 0;
      waitTime = eng::Random::Range(1, 3);
      if (list) {
        ResetTrack(list->TrackMovement);
        if (animController_) animController_->PlayRandomAni(list->actionCommunicationEmotions, true);
      }
      // Update counts this down only in the Walking state, so the pause covers the wait itself and
      // the first moments of the walk that follows.
      ignoreCollisionTimer = ignoreCollisionTime / 3;
      break;
    case AnimalState::Dragging:
      if (SoundController* sc = SoundController::instance) sc->PlaySound(Sounds::AnimalPickup, 2);
      if (list) {
        // Surprise and the queued Neutral use the emotion track and InTheAir the movement track,
        // so the face changes while the body hangs.
        play(list->Surprise, true);
        queue(list->Neutral, false);
      }
      // No grace period while carried: touching another animal gets a reaction at once.
      ignoreCollisionTimer = 0;
      if (list) play(list->InTheAir, true);
      // FixedUpdate steers the held body by its velocity; gravity would drag it below the finger,
      // and a kinematic body would not follow forces or stop at obstacles.
      SetGravity(false);
      SetKinematic(false);
      break;
    case AnimalState::Talking:
      SetKinematic(true);
      // The partner stands right beside this animal when the talk ends, so the next walk must look
      // for a way round it.
      checkForObjectsInPath = true;
      ignoreCollisionTimer = ignoreCollisionTime;
      break;
    case AnimalState::InPod:
      if (list) {
        ResetTrack(list->TrackMovement);
        ResetTrack(list->TrackEmotion);
        queue(list->Neutral, true);
        play(list->Idle, true);
      }
      break;
    case AnimalState::MidAir:
      if (list) play(list->InTheAir, true);
      SetGravity(false);
      SetKinematic(false);
      break;
    case AnimalState::Eating:
    case AnimalState::WaitingForFood:
    case AnimalState::Pooping:
      EnterNeedState(s);
      break;
    case AnimalState::ShowAffection:
      if (list) play(list->InLove, false);
      if (MindBubble* b = mindBubble.Get()) b->Show(MindBubbleState::Heart, 1.5f);
      SetKinematic(true);
      break;
    case AnimalState::StopForFood:
      // Only the timer restarts here; StateFrame measures it against the waitTime already held.
      timer = 0;
      if (list) {
        play(list->Idle, true);
        play(list->Neutral, true);
      }
      SetKinematic(true);
      break;
    default:
      break;
  }
}

void AnimalBehaviour::ExitState(AnimalState s) {
  switch (s) {
    case AnimalState::Talking:
      SetKinematic(false);
      // Two separate pauses: the first makes this animal ignore its own contact reports, the
      // second is also read by other animals, so a partner cannot restart the talk from its side.
      ignoreCollisionTimer = ignoreCollisionTime;
      talkIgnoreTimer_ = ignoreCollisionTime;
      break;
    case AnimalState::InPod:
      // Undoes what PutInside did: the collider becomes solid again, and a size reduced to fit the
      // pod is restored.
      if (auto* c = myCollider.Get()) c->isTrigger = false;
      ScaleBy(babyScale);  // its own size again, out of the pod
      break;
    case AnimalState::Eating:
    case AnimalState::WaitingForFood:
      ExitNeedState(s);
      break;
    default:
      break;
  }
}

// --- Frame -------------------------------------------------------------------------------------

void AnimalBehaviour::Update() {
  // An animal in state None is inert: no needs, timers, dialog or body upkeep.
  if (state == AnimalState::None) return;
  if (dialog) dialog->Update(eng::Time::deltaTime);
  if (state == AnimalState::Dragging) DragScrollCamera();
  if (state == AnimalState::InToy && touch && touch->gesture == TouchGesture::Swipe) {
    // A swipe on the rider sends it back to the floor.
    ToyBase* t = toy.Get();
    if (t && t->SwipeRemovesRider()) {
      t->jump = false;
      t->BeginRemove();
    }
    // Dropped whether or not the toy lets go, so one swipe is handled once and not again each
    // frame.
    touch.reset();
  }
  if (transform().position().y < kLostY) {
    // The rescue spot is x = 0, z = 1, at the floor's height for that depth.
    const float y = World::instance ? World::instance->GetYFromZ(1) : 0;
    transform().SetPosition({0, y, 1});
  }
  UpdateNeeds(eng::Time::deltaTime);
  // Replaces a missing body; returns at once while either kind exists.
  Update2DToggle();
  if (trashTimer > 0) trashTimer -= eng::Time::deltaTime;
  if (talkIgnoreTimer_ > 0) talkIgnoreTimer_ -= eng::Time::deltaTime;
  FollowBall();
  if (state == AnimalState::Walking) {
    // Runs down only during walks, so a pause set in another state is still whole when the walk
    // starts.
    if (ignoreCollisionTimer >= 0) ignoreCollisionTimer -= eng::Time::deltaTime;
    const eng::Vec3 p = transform().position();
    // Distance along the floor only; height is left out because the floor rises with depth. Within
    // 0.3 units counts as arrived.
    const float dx = p.x - destination.x, dz = p.z - destination.y;
    const bool arrived = std::sqrt(dx * dx + dz * dz) <= 0.3f;
    // Speed only tells "stuck" once the physics has had a step to push since the walk began.
    const bool stuck = pushedSinceWalk_ && Speed() <= 0.01f;
    // Arrived and stuck end the same way: a random draw chooses between a new walk, which picks
    // another destination, and a wait.
    if (arrived || stuck) SetState(eng::Random::RangeInt(0, 1) == 0 ? AnimalState::Walking : AnimalState::Waiting);
  }
  // Last, so a state entered above already gets its frame now.
  StateFrame();
}

void AnimalBehaviour::FollowBall() {
  const ToyBall* ball = World::instance ? World::instance->ball.Get() : nullptr;
  const bool attracts = ball && ball->Attracts(*this);
  if (interestedInBall) {
    // Losing interest clears only the flag; the animal walks on to where the ball was last seen.
    if (!attracts) {
      interestedInBall = false;
      return;
    }
    if (state != AnimalState::Walking) return;
    const eng::Vec3 b = ball->transform().position(), p = transform().position();
    // Compared with the new side below so that the animation changes only when the direction
    // flips. At x = 2 with the old destination at 5 and the ball now at -1, wasLeft is false and
    // left is true, so WalkLeft starts.
    const bool wasLeft = destination.x < p.x;
    destination = {b.x, b.z};
    const bool left = destination.x < p.x;
    AnimalAnimationsList* list = animList();
    if (left != wasLeft && list && animController_) animController_->PlayAni(left ? list->WalkLeft : list->WalkRight, true);
    return;
  }
  // Only an idle animal is drawn to the ball; eating, talking or carried ones finish what they do
  // first.
  if (attracts && (state == AnimalState::Walking || state == AnimalState::Waiting)) {
    // The flag after the state: this walk keeps its own destination for one frame.
    SetState(AnimalState::Walking);
    interestedInBall = true;
  }
}

void AnimalBehaviour::StateFrame() {
  switch (state) {
    case AnimalState::Waiting:
      timer += eng::Time::deltaTime;
      if (waitTime <= timer) SetState(AnimalState::Walking);
      // Even when the wait has just ended: trash is dropped at the end of a wait.
      if (trashTimer <= 0) CreateTrash(false);
      break;
    case AnimalState::Dragging:
      DraggingFrame();
      break;
    case AnimalState::GetBackUp:
      // At rest means at rest after gravity had a step: a finger held still lets go at zero speed,
      // and the animal must fall and land before it walks.
      if (steppedSinceRelease_ && eng::ApproxEqual(Velocity(), eng::Vec3{})) SetState(AnimalState::Walking);
      break;
    case AnimalState::ShowAffection:
      affectionTimer += eng::Time::deltaTime;
      if (affectionTime <= affectionTimer) SetState(AnimalState::Waiting);
      break;
    case AnimalState::Eating:
    case AnimalState::WaitingForFood:
    case AnimalState::Pooping:
      NeedStateFrame(eng::Time::deltaTime);
      break;
    case AnimalState::StopForFood:
      timer += eng::Time::deltaTime;
      if (timer >= waitTime) {
        timer = 0;
        SetState(AnimalState::Walking);
      }
      break;
    default:
      break;
  }
}

void AnimalBehaviour::DragScrollCamera() {
  World* w = World::instance;
  CameraMovement* cam = w ? w->camMovement.Get() : nullptr;
  if (!cam || !touch) return;
  // The scroll speed grows linearly from 0 at 128 pixels from the side to 16 units per second at
  // the very edge. A finger 32 pixels from the left edge gives (128 - 32) / 128 = 0.75, so 12
  // units per second to the left.
  const float x = touch->screenPos.x, width = eng::Screen::kWidth;
  const float dt = eng::Time::deltaTime;
  if (x > width - kEdgeScrollPixels) cam->MovePosition((x - (width - kEdgeScrollPixels)) / kEdgeScrollPixels * dt * kEdgeScrollSpeed);
  else if (x < kEdgeScrollPixels) cam->MovePosition(-(kEdgeScrollPixels - x) / kEdgeScrollPixels * dt * kEdgeScrollSpeed);
}

void AnimalBehaviour::TrackFinger() {
  // Samples are taken at the pick-up, in each dragging frame and at the release; the throw speed
  // is worked out from them.
  if (touch) fingerMotion_.Add(eng::Time::time, touch->screenPos);
}

eng::Vec3 AnimalBehaviour::ThrowVelocity() const {
  World* w = World::instance;
  eng::Camera* cam = w && w->gameCamera ? w->gameCamera.Get() : eng::Camera::main();
  // Without a camera there is no conversion, and the animal simply drops.
  if (!cam) return {};
  // Pixels per second on the glass, turned into world units at the animal's depth.
  const eng::Vec3 px = fingerMotion_.Velocity();
  const float z = transform().position().z;
  // ScreenToWorld maps points, not speeds; subtracting the image of the screen origin removes the
  // camera's position and leaves only the scaled motion.
  eng::Vec3 v = cam->ScreenToWorld({px.x, px.y}, z) - cam->ScreenToWorld({0, 0}, z);
  // A throw stays in the animal's own depth.
  v.z = 0;
  return v;
}

void AnimalBehaviour::DraggingFrame() {
  // While the finger is down only its motion is recorded. Everything below is the release, which
  // also runs if the touch has been lost.
  if (touch && !touch->finished()) {
    TrackFinger();
    return;
  }
  // Makes the body dynamic, so the throw velocity set below can carry it.
  EnableRagdoll();
  if (auto* body = rb.Get()) body->mass = defaultMass;
  interact_type = InteractionTypes::Drop;
  TrackFinger();  // the release point
  eng::Vec3 v = ThrowVelocity();
  const float speed = v.Length();
  // Shortens the throw but keeps its direction: a speed of 30 with a limit of 20 multiplies each
  // component by 2/3.
  if (speed > maxThrowVelocity) v = v * (maxThrowVelocity / speed);
  SetVelocity(v);
  SetGravity(true);
  // Cleared before GetBackUp begins, so that state cannot end before the next physics step.
  steppedSinceRelease_ = false;
  // Comes before OnAnimalRelease, so a pod or toy that takes the animal has the last word on its
  // state.
  SetState(AnimalState::GetBackUp);
  // While the room's bed colliders are still on for the drag: a pod, toy or bed under the finger
  // may take the animal.
  if (touch) World::OnAnimalRelease(*this, *touch);
  touch.reset();
  // Another finger may still carry another animal: its drop rules stay on.
  if (World* w = World::instance) w->AnimalDragEnded(*this);
}

// --- Physics step --------------------------------------------------------------------------------

void AnimalBehaviour::FixedUpdate() {
  if (state == AnimalState::None) return;
  if (state == AnimalState::GetBackUp) steppedSinceRelease_ = true;
  eng::Rigidbody* body = rb.Get();
  eng::SphereCollider* sphere = myCollider.Get();
  if (sphere && !isRagdoll) {
    const float sx = transform().lossyScale().x;
    // The probe is the body sphere moved down by 0.02, so resting on the floor counts as touching.
    // Centre and radius follow the scale: at 0.8 the radius is 0.48.
    const eng::Vec3 c = transform().position() + sphere->center * sx + eng::Vec3{0, -0.02f, 0};
    const eng::LayerMask mask = World::instance ? World::instance->groundMask : RoomDefaults::kGroundMask;
    isGrounded = eng::Physics::CheckSphere(c, sphere->radius * sx, mask, eng::QueryTriggers::Ignore);
    // Drag brakes the animal on the floor only; in the air it would slow the fall.
    if (body) body->drag = isGrounded ? moveDrag : 0;
  } else {
    // A tumbling animal or one with a 2D body never counts as grounded, which also switches off
    // the walking force and the slope correction below.
    isGrounded = false;
  }

  const float dt = eng::Time::fixedDeltaTime;
  switch (state) {
    case AnimalState::PhysicsTakeOver: {
      // Lets one physics step pass first, since a body that has just been handed over may not be
      // moving yet and would look at rest.
      if (delayFrame) {
        delayFrame = false;
        return;
      }
      // Once the body has come to rest it is turned upright about z. Within one degree it snaps to
      // zero, its rotation is locked and it walks again. DeltaAngle wraps, so 359.5 counts as half
      // a degree away.
      if (Speed() <= 0.02f && body) {
        body->SetAngularVelocity({});
        const float z = transform().rotation().AngleZ();
        const float nz = eng::SmoothDampAngle(z, 0, rotVal, 0.01f, eng::kInfinity, dt);
        transform().SetRotation(eng::Quat::EulerZ(nz));
        if (std::fabs(eng::DeltaAngle(nz, 0)) < 1) {
          DisableRotation();
          transform().SetRotation(eng::Quat{});
          SetState(AnimalState::Walking);
        }
      }
      break;
    }
    case AnimalState::Dragging: {
      World* w = World::instance;
      eng::Camera* cam = w && w->gameCamera ? w->gameCamera.Get() : eng::Camera::main();
      if (touch && cam) {
        const eng::Vec3 p = transform().position();
        // The finger is projected at the animal's current depth, so dragging moves it across the
        // picture and not into the room.
        eng::Vec3 target = cam->ScreenToWorld({touch->screenPos.x, touch->screenPos.y}, p.z);
        target.y += kDragLift;
        target.z = p.z;
        // A finger at the screen's edge or below the floor holds the animal inside the room, its
        // whole picture (the touch area spans it) clear of the walls.
        if (w) {
          const float s = transform().lossyScale().x;
          const auto* area = dynamic_cast<const eng::BoxCollider2D*>(touchableCollider.Get());
          target = w->ClampIntoRoom(target, kBodyRadius * s, area ? area->size().x / 2 * s : 0);
        }
        // Steered by velocity rather than by position, so the physics still reports and resolves
        // contacts on the way.
        SetVelocity((target - p) * kDragGain);
      }
      break;
    }
    case AnimalState::Walking: {
      const eng::Vec3 p = transform().position();
      lastPos = {p.x, p.y};
      pushedSinceWalk_ = true;
      // No push in the air, so a falling animal cannot steer itself.
      if (isGrounded && body) {
        eng::Vec3 dir{destination.x - p.x, 0, destination.y - p.z};
        const float len = dir.Length();
        // Dividing by the length makes the force equal to runForce at any distance; the test
        // avoids a division by zero when the animal stands exactly on its destination.
        if (len > 0) body->AddForce(dir * (runForce / len), eng::ForceMode::Force);
      }
      break;
    }
    default:
      break;
  }
  // The floor rises towards the back: cancel the pull of gravity along it so a standing or walking
  // animal stays where its own force puts it instead of sliding to the front. Last in the step,
  // after the speed tests above: a force shows in the body's velocity at once.
  body = rb.Get();  // a state change may have swapped the body
  // Only a free body under gravity on the floor slides, so the others are left alone.
  if (isGrounded && body && !body->isKinematic && body->useGravity && !isRagdoll) {
    const float slope = RoomLayout::Get().floorSlope;
    // The unit normal of a floor that rises by `slope` for each unit of depth.
    const eng::Vec3 n = eng::Vec3{0, 1, -slope} / std::sqrt(1 + slope * slope);
    const eng::Vec3 g = eng::Physics::gravity();
    const float gn = g.x * n.x + g.y * n.y + g.z * n.z;
    // Gravity minus its part along the normal is the pull down the slope; its negative cancels it.
    // With slope 0.1 and gravity -10 the added acceleration is about (0, 0.10, 0.99), towards the
    // back. Acceleration mode makes it independent of the mass.
    body->AddForce((g - n * gn) * -1.0f, eng::ForceMode::Acceleration);
  }
  // The depth at the end of the step, which the contact handlers restore when a tumbling animal
  // lands.
  lastZ = transform().position().z;
}

// --- Contacts ------------------------------------------------------------------------------------

void AnimalBehaviour::OnCollisionEnter(const eng::Collision& c) {
  const eng::GameObject& other = c.gameObject();
  // Landing on the sloping floor would deflect a thrown animal in depth, so its z speed is removed
  // and its last depth put back.
  if (isRagdoll && Tagged(other, "Bottom")) {
    eng::Vec3 v = Velocity();
    v.z = 0;
    SetVelocity(v);
    eng::Vec3 p = transform().position();
    p.z = lastZ;
    transform().SetPosition(p);
  }
  // A thrown animal that hits another one; the function goes on to the later rules afterwards.
  if (state == AnimalState::GetBackUp && Tagged(other, "Animal")) {
    if (SoundController* sc = SoundController::instance) sc->PlaySound(Sounds::AnimalOuch);
    Poof();
  }
  if (state == AnimalState::MidAir && Tagged(other, "Bottom")) {
    SetState(AnimalState::Walking);
    if (SoundController* sc = SoundController::instance)
      sc->PlaySound(Sounds::AnimalDrop, 1, true, transform().position().x);
    return;
  }
  // The landing rules above apply regardless; walls and meetings below wait until the pause is
  // over.
  if (ignoreCollisionTimer > 0 || state == AnimalState::PhysicsTakeOver) return;
  if (Tagged(other, "Bounds") && state == AnimalState::Walking) {
    // Entering Walking again picks a new destination, which turns the animal away from the wall.
    SetState(AnimalState::Walking);
    return;
  }
  // Meetings happen only where the player can see both animals.
  if (!Tagged(other, "Animal") || !World::ObjIsInCameraArea(gameObject()) || !World::ObjIsInCameraArea(other)) return;
  AnimalBehaviour* o = other.GetComponent<AnimalBehaviour>();
  if (!o) return;
  auto idle = [](AnimalState s) { return s == AnimalState::Walking || s == AnimalState::Waiting; };
  if (idle(state) && idle(o->state)) {
    // A partner that has just finished talking is left alone as well, whoever reports the contact.
    if (talkIgnoreTimer_ > 0 || o->talkIgnoreTimer_ > 0) return;
    const eng::Vec3 d = other.transform().position() - transform().position();
    const float len = d.Length();
    // The angle between the x axis and the line to the partner: 0 is directly right, 180 directly
    // left, 90 straight behind, in front or above. An offset of (1, 0, 1) gives 45. Clamping keeps
    // rounding from pushing the ratio outside the range of acos, and coinciding centres give 0.
    const float angle = len > 0 ? std::acos(eng::Clamp(d.x / len, -1, 1)) * eng::kRad2Deg : 0;
    BeginCommunication(*this, *o, angle);
  } else if (state == AnimalState::Dragging && idle(o->state)) {
    AnimalCollision();
    o->AnimalCollision();
  }
}

void AnimalBehaviour::OnCollisionStay(const eng::Collision& c) {
  const eng::GameObject& other = c.gameObject();
  // Checked on staying contact because an animal released while already touching the floor gets no
  // new enter event.
  if (state == AnimalState::GetBackUp && Tagged(other, "Bottom")) {
    SetState(AnimalState::Walking);
    if (SoundController* sc = SoundController::instance)
      sc->PlaySound(Sounds::AnimalDrop, 1, true, transform().position().x);
    Poof();
  } else if (isRagdoll && Tagged(other, "Bottom")) {
    eng::Vec3 v = Velocity();
    v.z = 0;
    SetVelocity(v);
    eng::Vec3 p = transform().position();
    p.z = lastZ;
    transform().SetPosition(p);
  } else if (state == AnimalState::Walking && pushedSinceWalk_ && Speed() <= 0.1f && !Tagged(other, "Bottom")) {
    // Held up by something in the way (the floor under the feet does not count): go round it.
    checkForObjectsInPath = true;
    SetState(AnimalState::Walking);
  }
}

void AnimalBehaviour::OnTriggerEnter(eng::Collider& other) {
  // A walk into a "NoStanding" area ignores bumps for a while, so the animal can get through it.
  if (Tagged(other.gameObject(), "NoStanding")) ignoreCollisionTimer = ignoreCollisionTime * 0.5f;
}

void AnimalBehaviour::OnTriggerStay(eng::Collider& other) {
  // A wait may not take place inside such an area: the animal is sent walking, with the pause
  // renewed.
  if (state != AnimalState::Waiting || !Tagged(other.gameObject(), "NoStanding")) return;
  ignoreCollisionTimer = ignoreCollisionTime * 0.5f;
  SetState(AnimalState::Walking);
}

void AnimalBehaviour::OnTriggerExit(eng::Collider& other) {
  // Out of the area, contacts count again at once.
  if (Tagged(other.gameObject(), "NoStanding")) ignoreCollisionTimer = 0;
}

void AnimalBehaviour::BeginCommunication(AnimalBehaviour& a1, AnimalBehaviour& a2, float angle) {
  // Angles between the two limits mean the animals stand mostly in depth. With limits of 60 and
  // 120, for instance, 45 starts a talk and 90 is a bump.
  if (angle < minCommunicateAngle || angle > maxCommunicateAngle) {
    // Side by side: a conversation. One this animal left unfinished (its partner still talking
    // while this one was carried off) ends first, or that partner would talk forever.
    if (dialog) dialog->Stop();
    // This animal owns the dialog and advances it in its Update; the partner only takes part.
    dialog = std::make_unique<AnimalDialog>();
    dialog->Init(a1, a2, angle);
    return;
  }
  // One behind the other in depth: no conversation, just a bump.
  a1.AnimalCollision();
  a2.AnimalCollision();
}

void AnimalBehaviour::AnimalCollision() {
  AnimalAnimationsList* list = animList();
  if (!list || !animController_) return;
  // The queued Neutral takes over from the looping emotion, so the reaction does not last forever.
  animController_->PlayRandomAni(list->actionOnCollisionEmotions, true);
  if (!list->Neutral.refAni.empty()) animController_->AddToPlaySequence(list->Neutral, true, 0);
}

void AnimalBehaviour::Poof() {
  // A puff around the body, just in front of the animal.
  World* w = World::instance;
  eng::ParticleEmitter::Spawn("effects/poof.json", transform().position() + eng::Vec3{0, kBodyRadius, -0.05f},
                              w ? w->gameParent.Get() : nullptr);
}

// --- Touch ---------------------------------------------------------------------------------------

void AnimalBehaviour::OnTouch(const PelkTouchPtr& t) {
  // The order matters: a running machine blocks all touches, and growing up comes before being
  // picked up.
  if (IsMachineWorking()) return;
  if (CanGrowUp()) {
    StartGrowingUp();
    return;
  }
  switch (state) {
    case AnimalState::InToy:
      // Kept so that Update can recognise a swipe as the gesture develops.
      touch = t;
      if (ToyBase* held = toy.Get()) held->OnTouch(t);
      return;
    case AnimalState::Walking:
    case AnimalState::Waiting:
    case AnimalState::GetBackUp:
    case AnimalState::Talking:
    case AnimalState::InPod:
    case AnimalState::MidAir:
    case AnimalState::WaitingForFood:
      if (CoolDownTimer* cd = coolDownTimer.Get()) cd->Reset();
      touch = t;
      // Samples from an earlier drag would distort the speed of the next throw.
      fingerMotion_.Reset();
      TrackFinger();
      interact_type = InteractionTypes::None;
      SetState(AnimalState::Dragging);
      if (World* w = World::instance) {
        w->isDraggingAnimal = true;
        w->draggingAnimal = this;
      }
      return;
    // Other states ignore the touch, among them Dragging, so a second finger cannot take over a
    // held animal.
    default:
      return;
  }
}

void AnimalBehaviour::InitBedSeatData(int seat, bool showTimer, bool enterOnCollision) {
  bedData = BedSeatData{seat, showTimer, enterOnCollision};
}

bool AnimalBehaviour::CanUseObject(const eng::GameObject& obj) {
  // Whatever the answer: a bubble would hang over a toy or a bed.
  if (MindBubble* b = mindBubble.Get(); b && b->IsShowing()) b->Hide();
  const CoolDownTimer* cd = coolDownTimer.Get();
  // An animal without a cool-down timer may use any object.
  return !cd || cd->IsCoolDownCompleteForObject(&obj);
}

bool AnimalBehaviour::IsMachineWorking() const {
  // A working machine matters only to an animal in a pod; the others can still be touched.
  if (state != AnimalState::InPod || !World::instance) return false;
  const eng::GameObject* obj = World::instance->machine.Get();
  const Machine* m = obj ? obj->GetComponent<Machine>() : nullptr;
  return m && m->working;
}

bool AnimalBehaviour::CanGrowUp() const {
  const MindBubble* b = mindBubble.Get();
  // The offer to grow up lasts only while its bubble is visible.
  return b && b->IsShowing() && b->CanGrowUp();
}

bool AnimalBehaviour::CanEat() const {
  return state == AnimalState::Walking || state == AnimalState::Waiting || state == AnimalState::WaitingForFood ||
         state == AnimalState::StopForFood;
}

// --- Animation forwarding ------------------------------------------------------------------------

void AnimalBehaviour::PlayAnimation(const SkeletonAni& ani, bool) {
  // The unnamed flag is ignored: forwarded animations loop.
  if (animController_ && !ani.refAni.empty()) animController_->PlayAni(ani, true);
}

void AnimalBehaviour::PlayRandomAnimation(const std::vector<SkeletonAni>& list, bool) {
  if (animController_) animController_->PlayRandomAni(list, true);
}

void AnimalBehaviour::ResetTrack(SkeletonTrack* track) {
  // A null track is accepted, because the list's track pointers are null until its Init has run.
  if (animController_ && track) animController_->ResetTrack(*track);
}

// --- Body ----------------------------------------------------------------------------------------

void AnimalBehaviour::PutInside(eng::Vec3 dest, eng::Vec2 room) {
  if (MindBubble* b = mindBubble.Get()) b->Hide();
  // Back to its own size before measuring, so a reduction from an earlier visit does not count
  // twice.
  ScaleBy(babyScale);
  // The touch area spans what the skeleton draws, either facing.
  if (const auto* area = dynamic_cast<const eng::BoxCollider2D*>(touchableCollider.Get())) {
    const float s = area->transform().lossyScale().x;
    const float w = area->size().x * s, h = area->size().y * s;
    if (w > 0 && h > 0 && room.x > 0 && room.y > 0) {
      // Only ever shrinks. An animal 2 wide and 1.5 high in a room of 1 by 1.2 gets min(1, 0.5,
      // 0.8) = 0.5.
      const float fit = std::min({1.0f, room.x / w, room.y / h});
      transform().SetLocalScale(transform().localScale() * fit);
    }
  }
  SetVelocity({});
  transform().SetPosition(dest);
  transform().SetRotation(eng::Quat{});  // only ever turned about z
  SetState(AnimalState::InPod);
  // These settings follow SetState because leaving the old state may undo them: leaving Talking
  // turns kinematic off, and leaving InPod makes the collider solid.
  SetKinematic(true);
  SetGravity(false);
  if (auto* c = myCollider.Get()) c->isTrigger = true;
}

void AnimalBehaviour::UseToy(ToyBase& t) {
  // Update and OnTouch reach the toy through this reference while the state is InToy.
  toy = &t;
  transform().SetRotation(eng::Quat{});
  SetGravity(false);
  SetVelocity({});
  SetState(AnimalState::InToy);
}

void AnimalBehaviour::Sleep() {
  DisableRagdoll();
  SetKinematic(true);
  transform().SetRotation(eng::Quat{});
}

void AnimalBehaviour::EnableRagdoll() {
  // Tumbling: landing on the floor keeps the depth it had (the contact rule with "Bottom").
  isRagdoll = true;
  SetKinematic(false);
  if (auto* body = rb.Get()) body->detectCollisions = true;
  SetGravity(true);
}

void AnimalBehaviour::DisableRagdoll() {
  if (auto* body = rb.Get()) body->constraints = eng::RigidbodyConstraints::FreezeRotation;
  isRagdoll = false;
}

void AnimalBehaviour::EnableRotation() {
  // Leaves only the turn about z free, the one that PhysicsTakeOver later brings back to upright.
  if (auto* body = rb.Get())
    body->constraints = eng::RigidbodyConstraints::FreezeRotationX | eng::RigidbodyConstraints::FreezeRotationY;
  if (auto* c = myCollider.Get()) c->material = pMatRagdoll;
}

void AnimalBehaviour::DisableRotation() {
  if (auto* body = rb.Get()) body->constraints = eng::RigidbodyConstraints::FreezeRotation;
  if (auto* c = myCollider.Get()) c->material = pMat;
}

void AnimalBehaviour::Toggle2DPhysics(bool enable, bool slideOn) {
  slide = slideOn;
  // Already in the wanted mode with its body present: only the sliding material can differ, so
  // nothing is rebuilt.
  if (enable == physics2D && (enable ? rb2d.Get() != nullptr : rb.Get() != nullptr)) {
    if (auto* c = myCollider2D.Get()) c->SetMaterial(slide ? pMat2DSlide : pMat2D);
    return;
  }
  physics2D = enable;
  if (enable) {
    if (auto* c = myCollider.Get()) eng::GameObject::Destroy(c);
    if (auto* b = rb.Get()) eng::GameObject::Destroy(b);
    // The references are cleared here as well, because Update2DToggle builds a new body only when
    // both are empty.
    myCollider.Reset();
    rb.Reset();
  } else {
    if (auto* c = myCollider2D.Get()) eng::GameObject::Destroy(c);
    if (auto* c = boxCollider2D.Get()) eng::GameObject::Destroy(c);
    if (auto* b = rb2d.Get()) eng::GameObject::Destroy(b);
    myCollider2D.Reset();
    boxCollider2D.Reset();
    rb2d.Reset();
  }
  Update2DToggle();
}

void AnimalBehaviour::Update2DToggle() {
  // One kind of body at a time: nothing is added while either exists.
  if (rb.Get() || rb2d.Get()) return;
  eng::GameObject& o = gameObject();
  if (physics2D) {
    auto* body = o.AddComponent<eng::Rigidbody2D>();
    body->angularDrag = 0;
    body->drag = 0;
    body->interpolation = eng::RigidbodyInterpolation::Interpolate;
    auto* circle = o.AddComponent<eng::CircleCollider2D>();
    circle->SetOffset({kBodyCenter.x, kBodyCenter.y});
    circle->SetRadius(kBodyRadius);
    circle->SetMaterial(slide ? pMat2DSlide : pMat2D);
    rb2d = body;
    myCollider2D = circle;
  } else {
    auto* body = o.AddComponent<eng::Rigidbody>();
    body->angularDrag = 0;
    // The 3D body starts out held in place; a state that needs motion, such as Walking, releases
    // it.
    body->isKinematic = true;
    body->interpolation = eng::RigidbodyInterpolation::Interpolate;
    body->constraints = eng::RigidbodyConstraints::FreezeRotation;
    auto* sphere = o.AddComponent<eng::SphereCollider>();
    sphere->center = kBodyCenter;
    sphere->radius = kBodyRadius;
    sphere->material = pMat;
    rb = body;
    myCollider = sphere;
  }
}

void AnimalBehaviour::SetKinematic(bool kinematic) {
  if (auto* b = rb.Get()) b->isKinematic = kinematic;
  if (auto* b = rb2d.Get()) b->bodyType = kinematic ? eng::RigidbodyType2D::Kinematic : eng::RigidbodyType2D::Dynamic;
}

void AnimalBehaviour::SetGravity(bool on) {
  if (auto* b = rb.Get()) b->useGravity = on;
  if (auto* b = rb2d.Get()) b->gravityScale = on ? 1 : 0;
}

eng::Vec3 AnimalBehaviour::Velocity() const {
  if (auto* b = rb.Get()) return b->velocity();
  // A 2D body has no depth speed, so z is 0; with no body at all the result is zero.
  if (auto* b = rb2d.Get()) return {b->velocity().x, b->velocity().y, 0};
  return {};
}

void AnimalBehaviour::SetVelocity(eng::Vec3 v) {
  if (auto* b = rb.Get()) b->SetVelocity(v);
  // The z part is dropped for a 2D body.
  if (auto* b = rb2d.Get()) b->SetVelocity({v.x, v.y});
}

float AnimalBehaviour::Speed() const { return Velocity().Length(); }

// --- Hat -----------------------------------------------------------------------------------------

void AnimalBehaviour::ShowHatReceiveFX() {
  if (auto* fx = receiveHatFX.Get()) fx->SetActive(true);
}

// Only tells whether the file is there; WearsHat also requires that it is usable.
bool AnimalBehaviour::DoesHatExist() const { return eng::Files::Exists(HatPath()); }

bool AnimalBehaviour::WearsHat() const { return AnimalHat::UsableHatFile(HatPath(), false); }

void AnimalBehaviour::RemoveHat() {
  if (DoesHatExist()) eng::Files::Remove(HatPath());
  // Refreshed after the file is gone, so the hat component finds none.
  if (AnimalHat* h = gameObject().GetComponent<AnimalHat>()) h->Refresh();
}

}  // namespace Pelkin
