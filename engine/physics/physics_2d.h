#pragma once
// Queries and settings of the 2D world. Queries see every enabled 2D collider (triggers too)
// at its object's current transform (pending changes are applied first) and filter by the
// layer of the collider's object. Every list is in creation order (ascending component id),
// and the single-result forms return the first of that list. Shapes other than circles carry
// a skin of 0.01 units, so box and circle queries also find polygons and edges within 0.01;
// points are tested exactly.
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"

namespace eng {

class Collider2D;

class Physics2D {
 public:
  // Units per second squared; (0, -9.81) unless set.
  static Vec2 gravity();
  static void SetGravity(Vec2 g);

  static Collider2D* OverlapPoint(Vec2 point, LayerMask layerMask = LayerMask::DefaultRaycastLayers());
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask layerMask = LayerMask::DefaultRaycastLayers());
  static Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask layerMask = LayerMask::DefaultRaycastLayers());
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                                   LayerMask layerMask = LayerMask::DefaultRaycastLayers());
  // A box of `size` around `center`, turned by `angle` degrees.
  static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle,
                                LayerMask layerMask = LayerMask::DefaultRaycastLayers());
  static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                                LayerMask layerMask = LayerMask::DefaultRaycastLayers());

  // Applies pending transform and field changes now (steps and queries do it themselves).
  static void SyncTransforms();
};

}  // namespace eng
