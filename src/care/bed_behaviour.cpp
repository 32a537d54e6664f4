/*
 * Runs the seats of a bed: an animal that bumps into it jumps in, sleeps until the seat's timer is
 * done and jumps out again. OnCollisionEnter and RestoreSeats both fill a seat through BeginEquip;
 * from then on Update moves the animal along by its animalBedState until FinalizeRemove frees the
 * seat. The arrays for animals, start positions and timers share the seat index, while the jump's
 * phase and progress live on the animal. Each seat's active flag, sleeper and end time are kept in
 * SavedData, so RestoreSeats can put sleepers back when the bed starts.
 */
#include "src/care/bed_behaviour.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/anim/smooth_damp.h"
#include "engine/core/culture.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/wall_clock.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "src/animals/animal_animations_list.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/skeleton_animations_controller.h"
#include "src/care/cool_down_timer.h"
#include "src/care/timer.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"
#include "src/input/hover_feedback.h"

namespace Pelkin {
namespace {
// Where the landing crouch starts, as a fraction of the jump.
constexpr float kLandingSquatAt = 0.85f;
// Where an animal lands when it leaves, from where it stood when it got in.
constexpr eng::Vec3 kLeaveOffset{0.5f, 0, -1};

// Plays one of the animal's animations on its own track; the entry, or null without a skeleton.
eng::TrackEntryPtr Play(AnimalBehaviour& a, const SkeletonAni AnimalAnimationsList::*ani, bool loop) {
  // `ani` picks which animation of the animal's own list to play. Null also comes back for an
  // entry with no animation set, and Finished treats null as over, so a jump cannot hang on it.
  AnimalAnimationsList* list = a.animList();
  SkeletonAnimationsController* ctrl = a.animController();
  if (!list || !ctrl || (list->*ani).refAni.empty()) return nullptr;
  return ctrl->PlayAni(list->*ani, loop);
}

// A crouch or landing that is over, or that never started because the animal has no skeleton.
bool Finished(const eng::TrackEntryPtr& e) { return !e || e->IsComplete(); }

void SetKinematic(AnimalBehaviour& a, bool kinematic) {
  if (eng::Rigidbody* b = a.rb.Get()) b->isKinematic = kinematic;
}

void SetTrigger(AnimalBehaviour& a, bool trigger) {
  if (eng::SphereCollider* c = a.myCollider.Get()) c->isTrigger = trigger;
}

// The pause is tied to this bed's object, and OnCollisionEnter asks about that same object before
// it lets the animal in again.
void StartCoolDown(AnimalBehaviour& a, eng::GameObject& bed) {
  if (CoolDownTimer* t = a.coolDownTimer.Get()) t->StartTimer(&bed, BedBehaviour::kCoolDownSeconds);
}

// Animals in stages Baby and Adult in the room.
int LiveAnimals() {
  int n = 0;
  // References whose animal is gone are not counted. Without a world the count is 0, which gives
  // the shortest sleep.
  if (const World* w = World::instance)
    for (const auto& a : w->animals) n += a.Get() ? 1 : 0;
  return n;
}

void PlaySpatial(Sounds s, float volume, float x) {
  if (SoundController* sc = SoundController::instance) sc->PlaySound(s, volume, true, x);
}
}  // namespace

void BedBehaviour::DescribeFields(eng::FieldSink& out) const {
  out.Add("bedType", bedType);
  out.Add("seats", SeatCount());
  for (int s = 0; s < SeatCount(); ++s) {
    const AnimalBehaviour* a = animals[static_cast<size_t>(s)].Get();
    // -1 stands for an empty seat.
    out.Add("seat" + std::to_string(s), a ? a->data.id : -1);
  }
  if (const HoverFeedback* h = hoverFeedback.Get()) out.Add("canHover", h->canHover);
}

// The key texts name records in the player's store, so changing one would leave the records
// already written unread. Beds with the same bedType share them.
std::string BedBehaviour::SeatActiveKey(int seat, int bed) {
  return "BedSeat" + std::to_string(seat) + "Active" + std::to_string(bed);
}
std::string BedBehaviour::SeatAnimalKey(int seat, int bed) {
  return "BedSeat" + std::to_string(seat) + "Animal" + std::to_string(bed);
}
std::string BedBehaviour::SeatEndKey(int seat, int bed) {
  return "BedSeat" + std::to_string(seat) + std::to_string(bed);
}
std::string BedBehaviour::SeatStartKey(int seat, int bed) {
  return "BedSeatStart" + std::to_string(seat) + std::to_string(bed);
}

float BedBehaviour::SleepSeconds(int animalCount) {
  const int n = animalCount;
  // The division is between whole numbers: 3 animals give 9 / 10 = 0 and 10 seconds, 5 give 25 /
  // 10 = 2 and 30 seconds, 10 give 100 / 10 = 10 and 110 seconds.
  return std::fmax(10.0f, 10.0f * static_cast<float>(n * n / 10 + 1));
}

void BedBehaviour::Awake() {
  // Sizes the seat arrays to the timers so that one index fits all three. This has to happen
  // before a collision or RestoreSeats touches a seat.
  animals.resize(timers.size());
  startPos.resize(timers.size());
}

// A seat number out of range counts as not empty, which makes BeginEquip refuse it before it
// indexes the arrays.
bool BedBehaviour::IsSeatEmpty(int seat) const {
  return ValidSeat(seat) && animals[static_cast<size_t>(seat)].Get() == nullptr;
}

int BedBehaviour::FirstEmptySeat() const {
  for (int s = 0; s < SeatCount(); ++s)
    if (IsSeatEmpty(s)) return s;
  return -1;
}

// Null for a bad seat number as well as for a seat whose timer is missing, so callers test the
// result.
Timer* BedBehaviour::SeatTimer(int seat) const {
  return ValidSeat(seat) ? timers[static_cast<size_t>(seat)].Get() : nullptr;
}

eng::Vec3 BedBehaviour::SeatPosition(int seat) const {
  // Checked against animalPositions itself, which may be shorter than the seat list; a seat
  // without a marker uses the bed's own position.
  const eng::GameObject* p = seat >= 0 && static_cast<size_t>(seat) < animalPositions.size()
                                 ? animalPositions[static_cast<size_t>(seat)].Get()
                                 : nullptr;
  return p ? p->transform().position() : transform().position();
}

// --- Getting in --------------------------------------------------------------------------------

void BedBehaviour::OnCollisionEnter(const eng::Collision& c) {
  AnimalBehaviour* animal = c.gameObject().GetComponent<AnimalBehaviour>();
  if (!animal) return;
  const AnimalState s = animal->state;
  // An animal that is being dragged, is in a toy or waits for food keeps doing that when it
  // touches the bed.
  if (s == AnimalState::Dragging || s == AnimalState::InToy || s == AnimalState::WaitingForFood) return;
  if (animal->interact_type == InteractionTypes::StrongSwipe) return;
  // Already in a bed (this one or an overlapping one): nothing of its seat record may change.
  // (InBed lasts from the jump in to the landing after the jump out.)
  if (s == AnimalState::InBed) return;
  if (const CoolDownTimer* t = animal->coolDownTimer.Get(); t && !t->IsCoolDownCompleteForObject(&gameObject())) return;
  const int seat = FirstEmptySeat();
  if (seat < 0) return;
  // The seat has to be noted on the animal first, because BeginEquip reads it from bedData.
  animal->InitBedSeatData(seat, true, true);
  BeginEquip(*animal, false);
}

// Puts the animal into the seat named in its bedData, for a fresh jump and for a restored sleeper
// alike. It may refuse and reports that to no caller, so RestoreSeats looks at the seat
// afterwards. With equipLoad the jump is skipped and the animal counts as asleep at once.
void BedBehaviour::BeginEquip(AnimalBehaviour& animal, bool equipLoad) {
  if (!animal.CanUseObject(gameObject())) return;
  const int seat = animal.bedData.seat;
  // Only a bad store can ask for these (a seat given twice, a sleeper named in two seats). Said
  // once per bed and cause: a refusal that repeats every frame must not fill the log.
  const bool seatTaken = !IsSeatEmpty(seat), sleepsElsewhere = animal.state == AnimalState::InBed;
  if (seatTaken || sleepsElsewhere) {
    const unsigned cause = seatTaken ? kRefusedSeatTaken : kRefusedSleepsElsewhere;
    if (!(reportedRefusals_ & cause))
      eng::Log::Warning("Bed " + std::to_string(bedType) + ": seat " + std::to_string(seat) +
                        (seatTaken ? " is not free" : " refused: the animal sleeps elsewhere") + "; it stays out");
    reportedRefusals_ |= cause;
    return;
  }
  animal.SetState(AnimalState::InBed);
  animals[static_cast<size_t>(seat)] = &animal;
  animal.bedSeat = seat;
  // The jump sets the position itself, so the animal is taken out of ordinary physics.
  // FinalizeRemove undoes both settings; change them in pairs.
  SetTrigger(animal, true);
  SetKinematic(animal, true);
  animal.jumpState = AnimalJumpState::InAir;
  animal.trackEntry.reset();

  const eng::Vec3 p = animal.transform().position();
  // The later landing point is fixed now, from where the animal stands: from x 2, z 3 it becomes x
  // 2.5, z 2, with y then taken from the world for z 2.
  animal.beginPos = p + kLeaveOffset;
  if (const World* w = World::instance) animal.beginPos.y = w->GetYFromZ(animal.beginPos.z);
  startPos[static_cast<size_t>(seat)] = p;
  animal.gameObject().SetParent(&gameObject(), true);
  animal.jumpTime = 0;
  // An animal that bumped in crouches first; otherwise the jump begins in the air.
  if (animal.bedData.enterOnCollision) {
    animal.jumpState = AnimalJumpState::Start;
    animal.trackEntry = Play(animal, &AnimalAnimationsList::Squat, false);
  }
  animal.animalBedState = equipLoad ? AnimalBedState::Equipped : AnimalBedState::Equipping;
}

// --- Every frame -------------------------------------------------------------------------------

void BedBehaviour::Update() {
  for (int s = 0; s < SeatCount(); ++s) {
    AnimalBehaviour* a = animals[static_cast<size_t>(s)].Get();
    if (!a) continue;
    switch (a->animalBedState) {
      case AnimalBedState::Equipping:
        // The way in runs from where the animal stood to the seat, the way out from the seat to
        // beginPos. Both use the same jump and differ in the state they end in.
        PerformJump(*a, startPos[static_cast<size_t>(s)], SeatPosition(s), AnimalBedState::Equipped);
        break;
      case AnimalBedState::Equipped:
        UpdateEquiped(s, *a);
        break;
      case AnimalBedState::Removing:
        PerformJump(*a, SeatPosition(s), a->beginPos, AnimalBedState::Removed);
        break;
      default:
        break;
    }
  }
}

// The sleep ends when the seat's timer is done. A seat without a timer is left as it is.
void BedBehaviour::UpdateEquiped(int seat, AnimalBehaviour& animal) {
  Timer* t = SeatTimer(seat);
  if (!t || !t->IsDone()) return;
  t->Hide();
  BeginRemove(animal);
}

// Advances the jump by at most one phase a call: crouch, flight, landing, then the `final` state
// with its Finalize method. An animal without a skeleton passes the crouch and landing without
// waiting.
void BedBehaviour::PerformJump(AnimalBehaviour& a, eng::Vec3 from, eng::Vec3 to, AnimalBedState final) {
  switch (a.jumpState) {
    case AnimalJumpState::Start:
      if (!Finished(a.trackEntry)) return;
      a.jumpState = AnimalJumpState::InAir;
      a.trackEntry.reset();
      Play(a, &AnimalAnimationsList::InTheAir, false);
      return;
    case AnimalJumpState::InAir:
      // trackEntry was cleared at take-off, so an empty one means the landing crouch has not
      // started. Starting it at 0.85 of the flight lets it overlap the touchdown, and End waits
      // for the rest of it.
      if (!a.trackEntry && a.jumpTime >= kLandingSquatAt) a.trackEntry = Play(a, &AnimalAnimationsList::Squat, false);
      if (AnimateFromTo(a, from, to, 0)) {
        a.jumpState = AnimalJumpState::End;
        a.transform().SetPosition(to);
      }
      return;
    case AnimalJumpState::End:
      if (!Finished(a.trackEntry)) return;
      a.trackEntry.reset();
      Play(a, &AnimalAnimationsList::Lay, true);
      Play(a, &AnimalAnimationsList::EyesClose, false);
      a.animalBedState = final;
      if (final == AnimalBedState::Equipped)
        FinalizeEquip(a);
      else
        FinalizeRemove(a);
      return;
    case AnimalJumpState::Neutral:
      return;
  }
}

// Moves the animal one frame along its arc and returns true in the frame it arrives. jumpTime is
// the progress, from 0 at take-off to 1 on landing.
bool BedBehaviour::AnimateFromTo(AnimalBehaviour& a, eng::Vec3 start, eng::Vec3 end, float rotation) {
  const float x = transform().position().x;
  // Zero progress marks the first frame in the air, so the sound plays once a jump. BeginEquip and
  // BeginRemove must therefore reset jumpTime.
  if (a.jumpTime <= 0) PlaySpatial(Sounds::AnimalJump, 2, x);
  a.jumpTime += eng::Time::deltaTime * kJumpRate;
  // A long frame can carry jumpTime past 1, say to 1.03; the clamp keeps the animal from
  // overshooting the end point.
  a.transform().SetPosition(World::Parabola(start, end, jumpHeight, std::fmin(a.jumpTime, 1.0f)));
  const float z = a.transform().rotation().AngleZ();
  const float nz =
      eng::SmoothDampAngle(z, rotation, smoothAngleVelocity, smoothTime, eng::kInfinity, eng::Time::deltaTime);
  a.transform().SetRotation(eng::Quat::EulerZ(nz));
  if (a.jumpTime < 1) return false;
  PlaySpatial(Sounds::AnimalDropOnBed, 1, x);
  return true;
}

// Runs once the animal lies in its seat: writes the seat's record and starts the countdown.
void BedBehaviour::FinalizeEquip(AnimalBehaviour& a) {
  a.Sleep();
  const int s = a.bedSeat;
  SavedData::SetInt(SeatActiveKey(s, bedType), 1);
  SavedData::SetInt(SeatAnimalKey(s, bedType), a.data.id);
  if (Timer* t = SeatTimer(s)) {
    const int n = LiveAnimals();
    // The length is fixed at this moment from the number of animals; ones that arrive later do not
    // change a running sleep.
    t->SetTime(static_cast<double>(SleepSeconds(n)), false, SeatStartKey(s, bedType));
    // Every sleep ends on its countdown; showTimer only decides whether the countdown is seen.
    if (a.bedData.showTimer)
      t->Show();
    else
      t->Hide();
    // Has to follow SetTime, which supplies targetTime. The text is in local time, and
    // RestoreSeats reads it back with ParseGeneral and FromLocal, so both ends must keep the same
    // form.
    SavedData::SetString(SeatEndKey(s, bedType), eng::Culture::FormatGeneral(eng::WallClock::ToLocal(t->targetTime)));
  }
  TryEnableHoverFeedback();
}

// --- Getting out -------------------------------------------------------------------------------

void BedBehaviour::BeginRemove(AnimalBehaviour& a) {
  a.jumpTime = 0;
  if (ValidSeat(a.bedSeat)) startPos[static_cast<size_t>(a.bedSeat)] = a.transform().position();
  StartCoolDown(a, gameObject());
  // The crouch's entry is kept because the Start phase waits for it; nothing waits for the Neutral
  // animation.
  a.trackEntry = Play(a, &AnimalAnimationsList::Squat, false);
  Play(a, &AnimalAnimationsList::Neutral, false);
  a.jumpState = AnimalJumpState::Start;
  a.animalBedState = AnimalBedState::Removing;
}

// Undoes what BeginEquip did to the animal (state, trigger, kinematic body, parent) and then gives
// up the seat.
void BedBehaviour::FinalizeRemove(AnimalBehaviour& a) {
  a.jumpTime = 0;
  if (AnimalAnimationsList* list = a.animList(); list && list->TrackMovement) list->TrackMovement->setTimeScale(1);
  StartCoolDown(a, gameObject());
  a.SetState(AnimalState::Walking);
  SetTrigger(a, false);
  SetKinematic(a, false);
  World* w = World::instance;
  a.gameObject().SetParent(w ? w->gameParent.Get() : nullptr, true);
  const int s = a.bedSeat;
  if (Timer* t = SeatTimer(s)) t->Hide();
  // Clearing the flag is enough: the stored animal and end time stay behind, but RestoreSeats
  // skips a seat whose flag is not 1.
  SavedData::SetInt(SeatActiveKey(s, bedType), 0);
  // The seat must be free before the hover check below, which looks for empty seats.
  if (ValidSeat(s)) animals[static_cast<size_t>(s)].Reset();
  TryEnableHoverFeedback();
}

void BedBehaviour::TryEnableHoverFeedback() {
  HoverFeedback* h = hoverFeedback.Get();
  if (!h) return;
  // The bed reacts to hovering only while nobody sleeps in it; a single taken seat turns that off.
  bool allEmpty = true;
  for (int s = 0; s < SeatCount(); ++s) allEmpty = allEmpty && IsSeatEmpty(s);
  h->canHover = allEmpty;
}

// --- Restore -----------------------------------------------------------------------------------

void BedBehaviour::Start() { RestoreSeats(); }

// Drops the stored flag and hides the timer, but leaves the animals array alone.
void BedBehaviour::ClearSeat(int seat) {
  if (Timer* t = SeatTimer(seat)) t->Hide();
  SavedData::SetInt(SeatActiveKey(seat, bedType), 0);
}

// Runs when the bed starts, after the room restored its animals. A record that cannot be honoured
// (its end unreadable, its sleeper gone) clears its own seat with a log line; the other seats
// restore all the same.
void BedBehaviour::RestoreSeats() {
  World* world = World::instance;
  const std::string bed = "Bed " + std::to_string(bedType) + " seat ";
  for (int s = 0; s < SeatCount(); ++s) {
    // A flag that was never stored reads as 0, so a new bed starts with its seats empty.
    if (SavedData::GetInt(SeatActiveKey(s, bedType), 0) != 1) {
      if (Timer* t = SeatTimer(s)) t->Hide();
      continue;
    }
    const std::optional<std::string> endText = SavedData::GetString(SeatEndKey(s, bedType), std::nullopt);
    // Missing and unreadable text both leave `end` empty and are handled together below.
    const std::optional<eng::DateTime> end = endText ? eng::Culture::ParseGeneral(*endText) : std::nullopt;
    if (!end) {
      eng::Log::Warning(bed + std::to_string(s) + ": the stored end of the sleep (\"" + endText.value_or("") +
                        "\") cannot be read; the seat is cleared");
      ClearSeat(s);
      continue;
    }
    const int id = SavedData::GetInt(SeatAnimalKey(s, bedType), -1);
    AnimalBehaviour* animal = world ? world->FindAnimalByID(id) : nullptr;
    // The stored end is local time and is converted to UTC for the comparison. This test comes
    // before the one for a missing sleeper, so an expired record is cleared whether or not its
    // animal still exists.
    if (eng::WallClock::NowUtcMicros() > eng::WallClock::FromLocal(*end)) {
      // Slept out while the game was closed: awake where the room put it, and off beds a while.
      ClearSeat(s);
      if (animal)
        StartCoolDown(*animal, gameObject());
      else
        eng::Log::Warning(bed + std::to_string(s) + ": the sleeper (animal " + std::to_string(id) + ") is gone");
      continue;
    }
    if (!animal) {
      eng::Log::Warning(bed + std::to_string(s) + ": the sleeper (animal " + std::to_string(id) +
                        ") no longer exists; the seat is cleared");
      ClearSeat(s);
      continue;
    }
    if (Timer* t = SeatTimer(s)) {
      t->Show();
      // Sets the stored end, not a new length, so the sleep goes on with what is left: an end 20
      // seconds away leaves 20 seconds.
      t->SetTime(*end, true, SeatStartKey(s, bedType));
    }
    animal->InitBedSeatData(s, true, false);
    BeginEquip(*animal, true);
    // A refusal by BeginEquip shows here, as a seat that does not hold this animal.
    if (animals[static_cast<size_t>(s)].Get() != animal) {
      eng::Log::Warning(bed + std::to_string(s) + ": animal " + std::to_string(id) +
                        " cannot go back to sleep here; the seat is cleared");
      ClearSeat(s);
      continue;
    }
    Play(*animal, &AnimalAnimationsList::Lay, true);
    Play(*animal, &AnimalAnimationsList::EyesClose, false);
    // Equipped skips PerformJump, so the end of the jump is set by hand: full progress and the
    // position in the seat.
    animal->jumpTime = 1;
    animal->transform().SetPosition(SeatPosition(s));
  }
  // Runs once after the loop, when it is settled which seats are taken.
  TryEnableHoverFeedback();
}

}  // namespace Pelkin
