#pragma once
// Internal to engine/physics: runs the 3D and 2D worlds in the engine's physics slots. Each
// fixed step: apply transform and field changes, simulate both worlds, write dynamic bodies
// back to their objects, then deliver the step's contact events. No game code runs while a
// world simulates; the hooks run afterwards and may change anything. A world exists while
// anything is in it and is freed when the last collider or body leaves (after delivery).
namespace eng {

class PhysicsSystem {
 public:
  // Installs FixedStep and FrameStep in the engine (whenever a world is made).
  static void EnsureInstalled();
  static void FixedStep(float dt);
  static void FrameStep(float alpha);

  // Open while contact hooks run: worlds are not freed until the outermost scope closes.
  class DeliveryScope {
   public:
    DeliveryScope();
    ~DeliveryScope();
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;
  };
  static bool Delivering();

  // A change reached a world while it simulates: logged (and asserted in debug builds).
  // Returns true when the change must be refused.
  static bool RefuseWhileStepping(bool stepping, const char* what);
};

}  // namespace eng
