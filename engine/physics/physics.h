#pragma once
// Queries and settings of the 3D world. Queries see every enabled collider at its object's
// current transform (pending transform and field changes are applied first) and filter by the
// layer of the collider's object. Triggers are included unless `triggers` says otherwise.
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"

namespace eng {

class Collider;

enum class QueryTriggers { Hit, Ignore };

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Metres per second squared; (0, -9.81, 0) unless set.
  static Vec3 gravity();
  static void SetGravity(Vec3 g);

  // The nearest collider along the ray within maxDistance (an infinite one is capped at 1e6).
  // `direction` need not be unit length; a zero direction hits nothing. A ray that starts
  // inside a volume does not hit that volume.
  static std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                           LayerMask layerMask = LayerMask::DefaultRaycastLayers(),
                                           QueryTriggers triggers = QueryTriggers::Hit);
  // Colliders overlapping the ball, in creation order (ascending component id).
  static std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                              LayerMask layerMask = LayerMask::DefaultRaycastLayers(),
                                              QueryTriggers triggers = QueryTriggers::Hit);
  static bool CheckSphere(Vec3 center, float radius, LayerMask layerMask = LayerMask::DefaultRaycastLayers(),
                          QueryTriggers triggers = QueryTriggers::Hit);

  // Stops (or resumes) contacts between the two colliders. Both must be in the world; the
  // setting ends when either leaves it. While they touch, ignoring ends the contact at the
  // next step (Exit). Colliders of one body share its ignores.
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider& a, const Collider& b);

  // Applies pending transform and field changes now. Steps do it themselves, and the first query
  // of each frame: queries see the poses the frame started with (or had at its physics step), not
  // moves made since within the same frame, unless this is called after them.
  static void SyncTransforms();
};

}  // namespace eng
