/*
 * Swells an object while an animal is dragged over it or a touch holds it. Update first settles
 * hovering from those two sources, then moves animationTime, shapes it with the spring curve,
 * smooths it and writes the result to ScaleByZ's multiplier. Awake must have stored the resting
 * multiplier before that.
 */
#include "src/input/hover_feedback.h"

#include "engine/anim/smooth_damp.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "src/animals/animal_behaviour.h"
#include "src/core/world/scale_by_z.h"
#include "src/core/world/world.h"
#include "src/ui/tweens/animation_curves_holder.h"

namespace Pelkin {
namespace {
constexpr float kHoverBox = 0.5f;       // side of the square tested around a dragged animal
constexpr float kRate = 4;              // animationTime per second
constexpr float kSmoothing = 0.02f;     // seconds
constexpr float kGrowth = 0.1f;         // at full hover
}  // namespace

void HoverFeedback::DescribeFields(eng::FieldSink& out) const {
  out.Add("hovering", hovering);
  out.Add("animationTime", animationTime);
  out.Add("smoothScale", smoothScale);
  out.Add("canHover", canHover);
}

void HoverFeedback::Awake() {
  ScaleByZ* s = gameObject().GetComponent<ScaleByZ>();
  scaleByZ = s;
  if (s) startZScale = s->scaleMultiplier;
}

// A null touch ends the hold.
void HoverFeedback::HoldWith(const PelkTouchPtr& touch) {
  hoverTouch = touch;
  hovering = hoveringTouch = touch != nullptr;
}

void HoverFeedback::Update() {
  if (hoveringTouch && (!hoverTouch || hoverTouch->finished())) {
    hovering = hoveringTouch = false;
    hoverTouch.reset();
  }
  const World* world = World::instance;
  // Every carried animal counts: two fingers may carry two animals over two beds.
  std::vector<AnimalBehaviour*> dragged = world ? world->DraggedAnimals() : std::vector<AnimalBehaviour*>{};
  // Falls back on the single draggingAnimal when the list is empty.
  if (dragged.empty() && world && world->isDraggingAnimal)
    if (AnimalBehaviour* a = world->draggingAnimal.Get()) dragged.push_back(a);
  if (!dragged.empty()) {
    // Cleared once before the loop, so one animal over this object is enough, whatever the others
    // do.
    hovering = false;
    for (const AnimalBehaviour* a : dragged) {
      const eng::Vec3 p = a->transform().position();
      for (eng::Collider2D* c : eng::Physics2D::OverlapBoxAll({p.x, p.y}, {kHoverBox, kHoverBox}, 0))
        if (&c->gameObject() == &gameObject()) hovering = canHover;
    }
  } else if (!hoveringTouch) {
    hovering = false;
  }

  const float dt = eng::Time::deltaTime;
  // At a rate of 4, full hover takes 0.25 seconds, and so does the way back.
  animationTime = eng::Clamp01(animationTime + (hovering ? kRate : -kRate) * dt);
  const eng::AnimationCurve& curve =
      AnimationCurvesHolder::Resolve(world ? world->animationCurves.Get() : nullptr, AnimationCurves::Spring);
  // Leaving plays the curve mirrored, so for a curve from 0 to 1 the target starts back from 1 and
  // ends at 0.
  const float target = hovering ? curve.Evaluate(animationTime) : 1 - curve.Evaluate(1 - animationTime);
  smoothScale = eng::SmoothDamp(smoothScale, target, scaleVelocity, kSmoothing, eng::kInfinity, dt);
  // Computed from the resting value, so growth doesn't build up over frames: 2 becomes 2.2 at
  // smoothScale 1.
  if (ScaleByZ* s = scaleByZ.Get()) s->scaleMultiplier = startZScale * (1 + kGrowth * smoothScale);
}

}  // namespace Pelkin
