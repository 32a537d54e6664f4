#pragma once
// The room cannon: an animal that gets in stays loaded (the stay timer and swipes do not unload
// it) until the player drags on the cannon or the animal: the barrel turns towards the finger,
// leaning at most about 51 degrees from upright, and a dotted preview shows the flight. Letting
// go fires the animal along the barrel as a physics body in mid-air; it lands on the floor inside
// the room's walls (a shot that would carry past a wall is softened to land inside). The loaded animal is held at the seat each frame rather than made a child of
// the cannon, so a cannon that goes away never takes its animal with it. Right after a shot the
// cannon's body lets a falling animal through, so the animal always lands on the floor.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "src/input/pelk_touch.h"
#include "src/toys/toy_base.h"

namespace eng {
class GameObject;
}

namespace Pelkin {

enum class CannonStates { Idle = 0, Ready = 1 };

class ToyCannon : public ToyBase {
 public:
  const char* TypeName() const override { return "ToyCannon"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static constexpr float kMinAimY = 0.8f, kMaxAimY = 5, kMaxAimX = 1;  // aim vector limits, units

  // --- Template values ---
  eng::Ref<eng::GameObject> pivotRotTransform;  // the barrel's pivot; its up is the aim
  float shootForce = 6;                         // impulse along the barrel, N·s
  float rotationVelocity = 0;
  std::string shootFx = "effects/star_burst.json";
  std::vector<eng::Ref<eng::GameObject>> previewDots;  // the dotted flight preview, nearest first
  // The finger area over the whole cannon while it is loaded (a Touchable without a drop area, so
  // aiming never scrolls the room); off otherwise.
  eng::Ref<eng::GameObject> aimArea;

  // --- Run-time state ---
  CannonStates cannonState = CannonStates::Idle;
  PelkTouchPtr touch;
  bool dragging = false;
  float aimAngle = 0;  // degrees about z the finger asks for (fakePivot's angle)
  // Seconds the cannon's own body stays off after a shot: an animal fired nearly upright falls
  // back through it to the floor instead of coming to rest on top of the cannon in mid-air.
  float bodyOffTimer = 0;
  static constexpr float kBodyOffTime = 2;

  ToyCannon() { toy_type = ToyType::Cannon; }

  void EndEquip() override;
  void BeginRemove() override {}  // only firing unloads the cannon
  void EndRemove() override;
  void OnTouch(const PelkTouchPtr& touch) override;
  void Update() override;

  // The barrel's z angle, degrees (0 upright, positive towards the left).
  float BarrelAngle() const;
  // Where a fired animal of `mass` leaves the barrel and its starting velocity.
  eng::Vec3 MuzzlePoint() const;
  eng::Vec3 LaunchVelocity(float mass) const;

 private:
  void Aim();
  void ShowPreview(bool on);
  static bool OutsideWalls(eng::Vec3 p);
  // Whether a body leaving `start` at `v` comes down on the floor between the walls.
  static bool LandsInsideWalls(eng::Vec3 start, eng::Vec3 v);
};

}  // namespace Pelkin
