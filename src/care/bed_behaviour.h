#pragma once
// A bed in the room: one or more seats, each with a countdown above it. An adult that walks into
// the bed, lands on it or is dropped on it jumps onto the first free seat, lies down with closed
// eyes and sleeps for a real-time period that grows with the number of animals in the room; then
// it jumps down in front of the bed, walks away and keeps off beds for a minute. Sleep survives
// restarts through the seat's store keys (SeatActiveKey and the others below): a sleeper still
// asleep is put back on its seat when the bed starts, one whose sleep ended meanwhile wakes at once.
//
// The bed's object owns its seats; a sleeper becomes a child of the bed while it is in it and goes
// back under the room's game parent when it leaves.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "src/care/animal_bed_state.h"

namespace eng {
class GameObject;
struct Collision;
}  // namespace eng

namespace Pelkin {

class AnimalBehaviour;
class HoverFeedback;
class Timer;

class BedBehaviour : public eng::Component {
 public:
  const char* TypeName() const override { return "BedBehaviour"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr float kCoolDownSeconds = 60;  // no bed for an animal that has just left one
  static constexpr float kJumpRate = 1.5f;       // jump phase per second: a jump lasts 2/3 s

  // --- Template values ---
  std::vector<eng::Ref<Timer>> timers;                     // one countdown per seat: the seat count
  std::vector<eng::Ref<eng::GameObject>> animalPositions;  // where each seat's sleeper lies
  int bedType = 0;                                         // the bed's kind, 0 to 11: the number in its store keys
  float jumpHeight = 1;                                    // peak of the jump arc above the straight line, world units
  float smoothTime = 0.1f;                                 // seconds: smoothing of the sleeper's tilt during jumps
  eng::Ref<HoverFeedback> hoverFeedback;  // may swell under a dragged animal only while all seats are empty

  // --- Run-time state ---
  std::vector<eng::Ref<AnimalBehaviour>> animals;  // the sleeper of each seat, or none
  // Where the current jump onto or off each seat began. One per seat, so animals jumping in or
  // out of neighbouring seats in the same moment each keep their own path.
  std::vector<eng::Vec3> startPos;
  float smoothAngleVelocity = 0;

  int SeatCount() const { return static_cast<int>(timers.size()); }
  bool IsSeatEmpty(int seat) const;
  // The first empty seat in seat order, or -1 when every seat is taken.
  int FirstEmptySeat() const;
  // Seats the animal in the seat of its bedData: it enters InBed and becomes the bed's child, then
  // jumps in (crouching first when it came by itself); with equipLoad it is asleep at once (the
  // restore places it). Refused when the animal may not use the bed now or the seat is not free.
  void BeginEquip(AnimalBehaviour& animal, bool equipLoad);
  // The sleep is over: the animal crouches and jumps down to where it got in.
  void BeginRemove(AnimalBehaviour& animal);
  // Sleep length for `animalCount` animals (Baby and Adult): 10 × (⌊n² / 10⌋ + 1) seconds.
  static float SleepSeconds(int animalCount);
  // World position of a seat's sleeper.
  eng::Vec3 SeatPosition(int seat) const;

  // Store keys of seat s of bed kind b.
  static std::string SeatActiveKey(int seat, int bed);  // 1 while an animal sleeps there
  static std::string SeatAnimalKey(int seat, int bed);  // the sleeper's id
  static std::string SeatEndKey(int seat, int bed);     // date-time text: the sleep ends
  static std::string SeatStartKey(int seat, int bed);   // date-time text: the sleep began

  // An animal walked (or fell) into the bed's 3D collider; forwarded by its CollisionDetector.
  void OnCollisionEnter(const eng::Collision& c) override;
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void UpdateEquiped(int seat, AnimalBehaviour& animal);
  void PerformJump(AnimalBehaviour& animal, eng::Vec3 from, eng::Vec3 to, AnimalBedState final);
  // Advances the jump by one frame along the arc; true once it has landed.
  bool AnimateFromTo(AnimalBehaviour& animal, eng::Vec3 start, eng::Vec3 end, float rotation);
  void FinalizeEquip(AnimalBehaviour& animal);
  void FinalizeRemove(AnimalBehaviour& animal);
  void TryEnableHoverFeedback();
  // Puts back what the store says about each seat.
  void RestoreSeats();
  // The seat holds nobody any more, in the store too, and its countdown is hidden.
  void ClearSeat(int seat);
  Timer* SeatTimer(int seat) const;
  bool ValidSeat(int seat) const { return seat >= 0 && seat < SeatCount(); }

  // Refusals of BeginEquip already logged by this bed, one bit per cause.
  static constexpr unsigned kRefusedSeatTaken = 1, kRefusedSleepsElsewhere = 2;
  unsigned reportedRefusals_ = 0;
};

}  // namespace Pelkin
