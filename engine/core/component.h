#pragma once
// A behaviour attached to a scene object. Hooks, in the order the engine calls them:
//   Awake        once, when the object is first active in a scene after it was fully configured
//                (templates and scene builders set fields before it runs)
//   OnEnable     each time the component becomes enabled on an active object (after Awake)
//   Start        once, at the start of the first frame in which the component is enabled
//   FixedUpdate  every physics step (0.02 s), then the contact and trigger hooks of that step
//   Update       every frame, after the physics steps
//   routines     stepped routines started with StartRoutine, once per frame after Update
//   LateUpdate   every frame, after all Updates
//   OnBeforeRender every frame before drawing (cameras follow here)
//   OnDisable    when disabled, deactivated or before destruction, if OnEnable ran
//   OnDestroy    when destroyed (deferred to the end of the frame), if Awake ran
//   OnApplicationQuit when the application quits, before anything is destroyed
// No order between components within one phase is guaranteed.
// A component costs nothing in a per-frame phase (FixedUpdate, Update, LateUpdate,
// OnBeforeRender) whose hook it does not override: the engine's own empty hook, run once, takes it
// out of that phase for good. So an override must never call Component's own per-frame hook; they
// are private to make that a compile error.
#include <functional>
#include <vector>

#include "engine/core/field_sink.h"
#include "engine/core/object.h"

namespace eng {

class GameObject;
class Transform;
struct Collision;
struct Collision2D;
class Collider;
class Collider2D;

class Component : public Object {
 public:
  ~Component() override;

  // Name used by the state dump and by lookups by type name.
  virtual const char* TypeName() const = 0;
  // Main fields for the state dump; keep it to the values a test or a maintainer wants to read.
  virtual void DescribeFields(FieldSink&) const {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}

  // Contacts of the physics step (engine/physics), called on every live component of both
  // objects after the step has finished, so they may change anything, physics included. The
  // argument names the other collider; it is valid only during the call. Enter comes on the
  // first step of a contact, Stay on each later step while it lasts, Exit on the first step
  // without it or at once when either collider leaves the world (disabled, destroyed, object
  // deactivated); the leaving side gets no Exit once its object is inactive or destroyed.
  // Trigger hooks serve pairs where either collider is a trigger, collision hooks the others.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in its hierarchy, and awake.
  bool isActiveAndEnabled() const { return live_; }
  bool started() const { return started_; }

  // A stepped routine: `step` runs once per frame after Update while the object is active and
  // returns false when finished. Stopped when the component is disabled or destroyed.
  void StartRoutine(std::function<bool()> step);
  void StopAllRoutines() { routines_.clear(); }
  bool HasRoutines() const { return !routines_.empty(); }

 protected:
  // Takes the component out of the Update phase for good: for one whose Update has nothing left
  // to do, as the engine does by itself for a component without an Update.
  void StopUpdates();

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend class Engine;
  // Per-frame hooks; see the top of this file for why they are private here.
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnBeforeRender();
  void LeavePhase(unsigned bit);

  GameObject* owner_ = nullptr;
  unsigned phases_ = ~0u;       // per-frame phases it takes part in (Lifecycle::Phase bits)
  bool hadRoutines_ = false;    // StartRoutine ran once: it is in the routine pass from then on
  bool enabled_ = true;
  bool awake_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool pendingDestroy_ = false;
  std::vector<std::function<bool()>> routines_;
};

}  // namespace eng
