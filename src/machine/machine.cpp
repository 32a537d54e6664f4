/*
 * Judges pairs of animals placed in two pods and turns an accepted pair into an egg after a short
 * run. The slots animal1 and animal2 are the shared state: placing an animal, or losing one,
 * changes a slot, and EvaluatePair then derives the verdict, the window and the animation from
 * both. BeginMatching turns a Correct verdict into a run, Update times it, and FinishRun or
 * CancelRun ends it; both empty the pods. The run flag and the two animal ids are kept in
 * SavedData, from which Start rebuilds an interrupted run. Start has to come first, since no
 * animation plays until it has built animator_.
 */
#include "src/machine/machine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/particle_emitter.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/skeleton_animations_controller.h"
#include "src/care/timer.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"
#include "src/machine/matching_scheme.h"
#include "src/machine/popup_matching_hint.h"
#include "src/services/analytics/analytics_wrapper.h"
#include "src/services/analytics/google_analytics.h"

namespace Pelkin {
namespace {
constexpr float kEggZ = -0.5f;  // new eggs are laid at the front of the floor

// Null counts as not in a pod, so Update also frees a slot whose animal no longer exists.
bool InPod(const AnimalBehaviour* a) { return a && a->state == AnimalState::InPod; }

void SetPodTarget(eng::GameObject* pod, bool on) {
  if (pod)
    if (auto* c = pod->GetComponent<eng::Collider2D>()) c->SetEnabled(on);
}
}  // namespace

// Constructor and destructor are defined here because animator_ is a unique_ptr to a type the
// header only declares; deleting it needs the full class.
Machine::Machine() = default;
Machine::~Machine() = default;

void Machine::DescribeFields(eng::FieldSink& out) const {
  out.Add("working", working);
  out.Add("result", static_cast<int>(result));
  out.Add("matchingResult", std::string_view(AnimalTypeName(matchingResult)));
  out.Add("workingTimer", workingTimer);
  const AnimalBehaviour* a1 = animal1.Get();
  const AnimalBehaviour* a2 = animal2.Get();
  // An empty pod is reported as id -1.
  out.Add("animal1", a1 ? a1->data.id : -1);
  out.Add("animal2", a2 ? a2->data.id : -1);
}

bool Machine::isPod1Ocupied() const { return animal1.Get() != nullptr; }
bool Machine::isPod2Ocupied() const { return animal2.Get() != nullptr; }

// Without a snap object the machine's own position stands in, so callers always get a usable
// point.
eng::Vec3 Machine::getPod1Pos() const {
  const eng::GameObject* p = pod1Snap.Get();
  return p ? p->transform().position() : transform().position();
}

eng::Vec3 Machine::getPod2Pos() const {
  const eng::GameObject* p = pod2Snap.Get();
  return p ? p->transform().position() : transform().position();
}

void Machine::Start() {
  if (const World* w = World::instance) {
    eng::Vec3 p = transform().position();
    // The height is derived from the depth, so whatever y the scene gave the machine is replaced.
    p.y = w->GetYFromZ(p.z);
    transform().SetPosition(p);
  }
  result = MachineResults::Waiting;
  if (eng::SkeletonAnimation* s = machineSkeletonObj.Get()) {
    s->Initialize(false);
    // Must precede the resume below: PlayLoop does nothing without animator_, and the animation
    // references are made through it.
    animator_ = std::make_unique<SkeletonAnimationsController>(s);
    machineIdleAni = animator_->AddRef(machineIdle, 0);
    machineIdleQuestionMarkAni = animator_->AddRef(machineIdleQuestionMark, 0);
    machineCorrectAni = animator_->AddRef(machineCorrect, 0);
    machineWrongAni = animator_->AddRef(machineWrong, 0);
    machineProcessingAni = animator_->AddRef(machineProcessing, 0);
  }
  if (eng::GameObject* c = transformClouds.Get()) c->SetActive(false);

  if (SavedData::GetInt("MatchingMachineActive", 0) == 1) {
    // Set before the pods are filled, so that judging a half-filled machine does not start the
    // idle animation: SetMachineIdleAnim returns while working.
    working = true;
    const World* w = World::instance;
    const int id1 = SavedData::GetInt("MatchingAnimal1", -1), id2 = SavedData::GetInt("MatchingAnimal2", -1);
    AnimalBehaviour* a1 = w ? w->FindAnimalByID(id1) : nullptr;
    AnimalBehaviour* a2 = w ? w->FindAnimalByID(id2) : nullptr;
    if (a1 == a2) a2 = nullptr;  // one animal cannot fill both pods
    if (a1) putAnimalInPod1(*a1);
    if (a2) putAnimalInPod2(*a2);
    if (!a1 || !a2) {
      CancelRun("stored animals " + std::to_string(id1) + " and " + std::to_string(id2) + " are not both in the room");
    } else if (result != MachineResults::Correct) {
      CancelRun("the stored pair no longer makes a kind the room lacks");
    } else {
      // Resumed: locked in and processing again; it completes workingTime from now.
      SetAnimalTouch(a1, false);
      SetAnimalTouch(a2, false);
      // As in BeginMatching, only the verdict is cleared. The kind is not stored with the run;
      // matchingResult was worked out again from the two animals and FinishRun will read it.
      result = MachineResults::Waiting;
      PlayLoop(machineProcessingAni);
      if (eng::GameObject* c = transformClouds.Get()) c->SetActive(true);
      return;
    }
  }
  // A run takes seconds, so the countdown display stays hidden.
  if (Timer* t = timer.Get()) t->Hide();
  SetMachineIdleAnim();
}

void Machine::putAnimalInPod1(AnimalBehaviour& a) {
  // The slot has to be filled before PutInPod, whose EvaluatePair reads both slots.
  animal1 = &a;
  a.PutInside(getPod1Pos(), PodInside(pod1Snap.Get()));
  PutInPod(a, pod1Snap.Get());
}

void Machine::putAnimalInPod2(AnimalBehaviour& a) {
  if (eng::Rigidbody* b = a.rb.Get()) b->isKinematic = true;
  animal2 = &a;
  a.PutInside(getPod2Pos(), PodInside(pod2Snap.Get()));
  PutInPod(a, pod2Snap.Get());
}

eng::Vec2 Machine::PodInside(const eng::GameObject* pod) {
  // The pod's drop area is the space under its glass.
  const auto* inside = pod ? pod->GetComponent<eng::BoxCollider2D>() : nullptr;
  if (!inside) return {};
  const float s = pod->transform().lossyScale().x;
  // The collider size is local, so it is scaled to world units: a 2 by 3 box at scale 0.5 gives 1
  // by 1.5. The x scale serves both axes, which presumes a uniformly scaled pod.
  return {inside->size().x * s, inside->size().y * s};
}

void Machine::PutInPod(AnimalBehaviour& a, eng::GameObject* pod) {
  EvaluatePair();
  // An occupied pod stops being a drop target; ReleasePod finds it again through machinePod and
  // turns it back on.
  SetPodTarget(pod, false);
  a.machinePod = pod;
  if (SoundController* sc = SoundController::instance)
    sc->PlaySound(Sounds::AnimalDrop, 1, true, transform().position().x);
}

// Recomputes everything from the two slots, so it can be called after any change to them. Fewer
// than two animals means Waiting, not Wrong; a pair is Wrong when no row holds it or when its
// result already exists in the room.
void Machine::EvaluatePair() {
  const AnimalBehaviour* a1 = animal1.Get();
  const AnimalBehaviour* a2 = animal2.Get();
  if (!a1 || !a2) {
    matchingResult = AnimalTypes::None;
    result = MachineResults::Waiting;
    ShowEgg(AnimalTypes::None);
    SetMachineIdleAnim();
    return;
  }
  const MatchingScheme* scheme = MatchingScheme::instance;
  matchingResult = scheme ? scheme->TryMatch(a1->data.type, a2->data.type) : AnimalTypes::None;
  const World* w = World::instance;
  if (matchingResult == AnimalTypes::None || (w && w->AnimalExists(matchingResult))) {
    ShowEgg(AnimalTypes::None);
    PlayLoop(machineWrongAni);
    result = MachineResults::Wrong;
    SoundController::Play(Sounds::MachineNegative);
    // A wrong pair prompts a new suggestion only if the panel's type is the optional hint; a full
    // hint is left alone.
    if (PopupMatchingHint* hint = matchingHint.Get(); hint && hint->popupType == PopupType::OptionalHint)
      hint->TryShowHint();
    return;
  }
  ShowEgg(matchingResult);
  PlayLoop(machineCorrectAni);
  result = MachineResults::Correct;
  SoundController::Play(Sounds::MachineApprove);
}

void Machine::ShowEgg(AnimalTypes kind) {
  eng::SkeletonAnimation* s = machineSkeletonObj.Get();
  if (!s || !s->skeleton()) return;
  // The kind's name doubles as the attachment name in the eggs slot, so the skeleton's attachments
  // and AnimalTypeName have to agree.
  s->skeleton()->SetAttachment(kEggsSlot, kind == AnimalTypes::None ? std::string_view{} : AnimalTypeName(kind));
}

void Machine::PlayLoop(const SkeletonAni& ani) {
  if (animator_) animator_->PlayAni(ani, true);
}

void Machine::SetMachineIdleAnim() {
  // A run's processing and a pair's verdict stay on show whoever else asks (a new animal, the panel).
  if (working || (animal1.Get() && animal2.Get())) return;
  const PopupMatchingHint* hint = matchingHint.Get();
  if (hint && !hint->CanMatch() && hint->CanMatchOptional())
    PlayLoop(machineIdleQuestionMarkAni);
  else
    PlayLoop(machineIdleAni);
}

void Machine::OnTouch(const PelkTouchPtr&) {
  if (PopupMatchingHint* hint = matchingHint.Get()) hint->TryShowHint();
}

void Machine::BeginMatching() {
  if (working) return;
  if (animal1.Get() && animal2.Get() && result == MachineResults::Correct) {
    // Both animals stop taking touches for the length of the run; ReleasePod gives touches back.
    SetAnimalTouch(animal1.Get(), false);
    SetAnimalTouch(animal2.Get(), false);
    StartRun();
    // matchingResult is deliberately not reset along with the verdict, because FinishRun makes the
    // egg from it.
    result = MachineResults::Waiting;
    working = true;
    SoundController::Play(Sounds::MachineClick);
    SoundController::Play(Sounds::MachineWorking);
    return;
  }
  if (PopupMatchingHint* hint = matchingHint.Get()) {
    // Pressing the button cuts the panel's rest short, whereas a tap on the machine's body leaves
    // the panel's state as it is.
    if (hint->state == PopupState::CoolDown) hint->state = PopupState::Inactive;
    hint->TryShowHint();
  }
}

// Both pods must be filled, which BeginMatching has checked: the ids are read through the slots
// without a test.
void Machine::StartRun() {
  PlayLoop(machineProcessingAni);
  // Elapsed time is not stored, so a run interrupted after 1.5 of its 2 seconds takes the full 2
  // again.
  SavedData::SetInt("MatchingMachineActive", 1);
  SavedData::SetInt("MatchingAnimal1", animal1->data.id);
  SavedData::SetInt("MatchingAnimal2", animal2->data.id);
  if (PopupMatchingHint* hint = matchingHint.Get()) hint->Hide();
  if (eng::GameObject* c = transformClouds.Get()) c->SetActive(true);
}

void Machine::Update() {
  // An animal taken out of its pod (or gone) frees the pod.
  for (auto [slot, pod] : {std::pair{&animal1, pod1Snap.Get()}, std::pair{&animal2, pod2Snap.Get()}}) {
    // The id is tested rather than Get(), because a slot whose animal was destroyed also yields
    // null but still has a pod to free.
    if (slot->id() == 0) continue;  // empty pod
    if (InPod(slot->Get())) continue;
    // ReleasePod, not ReleaseAnimal: the animal has already moved on to another state, which must
    // not be overwritten with Walking.
    ReleasePod(*slot, pod);
    if (working) {
      CancelRun("an animal left a pod during the run");
      // CancelRun has emptied both slots and judged them again, so nothing is left to do this
      // frame.
      return;
    }
    EvaluatePair();
  }
  if (eng::GameObject* c = transformClouds.Get(); c && c->activeSelf()) {
    const float t = static_cast<float>(eng::Time::time);
    // The puffs pulse between 0.92 and 1.08 of full size, about 2.2 times a second (14 / 2π).
    const float s = 1 + 0.08f * std::sin(t * 14);
    c->transform().SetLocalScale({s, s, s});
  }
  if (!working || !animal1.Get() || !animal2.Get()) return;
  workingTimer += eng::Time::deltaTime;
  if (workingTimer >= workingTime) FinishRun();
}

void Machine::FinishRun() {
  if (PopupMatchingHint* hint = matchingHint.Get()) hint->StartCoolDown();
  // StartRun does not touch the timer, so each ending has to leave it at 0 for the next run;
  // CancelRun does the same.
  workingTimer = 0;
  const AnimalTypes kind = matchingResult;
  ReleaseAnimal(animal1, pod1Snap.Get());
  ReleaseAnimal(animal2, pod2Snap.Get());
  if (eng::GameObject* c = transformClouds.Get()) c->SetActive(false);
  ShowEgg(AnimalTypes::None);

  World* w = World::instance;
  // Runs finished so far, this one included; it stays at the int limit instead of wrapping.
  const int stored = SavedData::GetInt("MatchingCount", 0);
  const int count = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
  // A kind the room has meanwhile got is never made twice.
  if (w && kind != AnimalTypes::None && !w->AnimalExists(kind)) {
    CreateEgg(kind);
    AnalyticsWrapper::TrackEventOnce("UsedMatchingMachine", "Used Matching Machine", "", count);
    GoogleAnalytics::TrackEvent("Used Matching Machine", std::to_string(count), "", count);
  } else {
    eng::Log::Warning(std::string("Matching machine: the run's result '") + std::string(AnimalTypeName(kind)) +
                      "' cannot be made; no egg");
  }
  // Has to come before SetMachineIdleAnim, which would otherwise return and leave the processing
  // animation on.
  working = false;
  SetMachineIdleAnim();
  SavedData::SetInt("MatchingMachineActive", 0);
  // The count goes up even when no egg could be made.
  SavedData::SetInt("MatchingCount", count);
  if (PopupMatchingHint* hint = matchingHint.Get()) hint->TryShowHint();
}

// Needs a live World, which FinishRun checks before calling.
void Machine::CreateEgg(AnimalTypes kind) {
  World* w = World::instance;
  const float x = w->GetEggXPos();
  const eng::Vec3 pos{x, w->GetYFromZ(kEggZ), kEggZ};
  const AnimalData record = w->NewEggRecord(kind);
  eng::GameObject* egg = eng::Templates::Create(w->templateAnimalBaby, pos, w->gameParent.Get());
  if (!egg) return;  // Templates logged the unknown name
  if (auto* baby = egg->GetComponent<AnimalBabyBehaviour>()) baby->SetRecord(record);
  eng::ParticleEmitter::Spawn(w->templateStarExplode, pos, w->gameParent.Get());
}

// Serves both a stored run that Start cannot resume and a live one that lost an animal. The flag
// is cleared and the pods emptied before EvaluatePair, so that it ends in Waiting with the idle
// animation.
void Machine::CancelRun(const std::string& why) {
  eng::Log::Warning("Matching machine: the stored match is cancelled: " + why);
  working = false;
  workingTimer = 0;
  SavedData::SetInt("MatchingMachineActive", 0);
  ReleaseAnimal(animal1, pod1Snap.Get());
  ReleaseAnimal(animal2, pod2Snap.Get());
  if (eng::GameObject* c = transformClouds.Get()) c->SetActive(false);
  EvaluatePair();
}

void Machine::ReleasePod(eng::Ref<AnimalBehaviour>& slot, eng::GameObject* pod) {
  AnimalBehaviour* a = slot.Get();
  // The pod the animal remembers takes precedence; the slot's own pod is the fallback when the
  // animal is gone or remembers none.
  eng::GameObject* through = a && a->machinePod.Get() ? a->machinePod.Get() : pod;
  SetPodTarget(through, true);
  if (a) {
    a->machinePod.Reset();
    SetAnimalTouch(a, true);
  }
  slot.Reset();
}

void Machine::ReleaseAnimal(eng::Ref<AnimalBehaviour>& slot, eng::GameObject* pod) {
  // Fetched first because ReleasePod resets the slot. If the animal no longer exists, the pod is
  // still freed and the rest is skipped.
  AnimalBehaviour* a = slot.Get();
  ReleasePod(slot, pod);
  if (!a) return;
  a->SetState(AnimalState::Walking);
  if (auto* c = a->myCollider.Get()) {
    c->SetEnabled(true);
    c->isTrigger = false;
  }
  if (auto* b = a->rb.Get()) {
    b->useGravity = true;
    b->isKinematic = false;
  }
}

void Machine::SetAnimalTouch(AnimalBehaviour* a, bool on) {
  if (!a) return;
  // This is the collider for fingers, separate from myCollider, which ReleaseAnimal restores.
  if (auto* c = a->touchableCollider.Get()) c->SetEnabled(on);
}

}  // namespace Pelkin
