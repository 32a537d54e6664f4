/*
 * Dresses a skeleton in an animal's skin, switches it between a looping idle and random gestures,
 * and lets a swipe start the removal of its toy. ActivateWithData creates the controller, and Play
 * does nothing until that exists. Play chooses idle or gesture by isInteracting, and Update
 * watches the gesture and returns to idle. OnTouch only stores the touch; Update examines its
 * gesture.
 */
#include "src/animals/fake_animal.h"

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/field_sink.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/animal_types.h"
#include "src/animals/skeleton_animations_controller.h"
#include "src/toys/toy_base.h"

namespace Pelkin {

FakeAnimal::FakeAnimal() = default;
FakeAnimal::~FakeAnimal() = default;

void FakeAnimal::DescribeFields(eng::FieldSink& out) const {
  out.Add("isInteracting", isInteracting);
  out.Add("repeatCount", static_cast<int64_t>(repeatCount));
  out.Add("repeatCounter", static_cast<int64_t>(repeatCounter));
}

void FakeAnimal::ActivateWithData(const AnimalBehaviour& animal) {
  isInteracting = false;
  trackEntry.reset();
  eng::SkeletonAnimation* skel = skeletonObj.Get();
  if (!skel) return;
  skel->Initialize();
  if (eng::Skeleton* s = skel->skeleton()) {
    const std::string skin(AnimalTypeName(animal.data.type));
    if (!s->SetSkin(skin)) eng::Log::Warning("Playing figure: the skeleton has no skin '" + skin + "'");
    s->SetSlotsToSetupPose();
    if (auto* st = skel->state()) st->Apply(*s);
  }
  if (!animController_) animController_ = std::make_unique<SkeletonAnimationsController>(skel);
  // The references are registered on the first activation only; later ones change the skin but
  // reuse the controller and its animations.
  if (anims.empty()) {
    for (const std::string& r : animsRef) anims.push_back(animController_->AddRef(r, 0));
    // The index doubles as the track number: the first idle goes on track 0, the second on track
    // 1, and further names are ignored.
    for (size_t i = 0; i < idleAnimsRef.size() && i < 2; ++i)
      idleAnims.push_back(animController_->AddRef(idleAnimsRef[i], static_cast<int>(i)));
  }
  Play();
}

void FakeAnimal::Play() {
  if (!animController_) return;
  if (!isInteracting) {
    if (!idleAnims.empty()) animController_->PlayAni(idleAnims[0], true);
    return;
  }
  if (trackEntry) return;  // a gesture is playing
  trackEntry = animController_->PlayRandomAni(anims, true);
  repeatCount = eng::Random::RangeInt(1, 2);
  repeatCounter = 0;
}

void FakeAnimal::OnTouch(const PelkTouchPtr& t) { touch = t; }

void FakeAnimal::Update() {
  if (trackEntry && trackEntry->IsComplete()) {
    ++repeatCounter;
    if (repeatCounter >= repeatCount) {
      // Both must be cleared before Play(): the flag sends it to the idle branch, and a leftover
      // entry would block the next gesture.
      isInteracting = false;
      trackEntry.reset();
      Play();
    }
  }
  // The touch is kept until it becomes a swipe, then dropped even if the toy is not equipped, so
  // one swipe asks for removal at most once.
  if (touch && touch->gesture == TouchGesture::Swipe) {
    if (ToyBase* t = toy.Get(); t && t->state == ToyState::Equipped) t->BeginRemove();
    touch.reset();
  }
}

}  // namespace Pelkin
