#pragma once
// Base of the 2D colliders (circle, box, polygon, edge), in the room's x-y plane; the object's
// z is ignored. A collider is in the 2D world while it is enabled on an active object. With an
// enabled Rigidbody2D on the same object it is part of that body; otherwise it is a static
// shape that follows its object's transform (x, y and the angle about z). Sizes, offsets and
// points are in the object's local frame and scale with it. Changes take effect at the next step
// or query; they go through setters so that the world can leave resting colliders unlooked-at.
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_material_2d.h"

namespace eng {

class Rigidbody2D;
struct ColliderHost2D;

// One convex piece of a collider in its body's frame, world units.
struct ColliderShape2D {
  enum class Kind { Circle, Polygon, Edge };
  Kind kind = Kind::Circle;
  Vec2 center{};             // circle
  float radius = 0;          // circle
  std::vector<Vec2> points;  // polygon: 3 to 8 corners, counter-clockwise; edge: its two ends
};

class Collider2D : public Component {
 public:
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 o) { Set(offset_, o); }
  // Reports overlaps through the trigger hooks and pushes nothing.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool on) { Set(isTrigger_, on); }
  const PhysicsMaterial2D& material() const { return material_; }
  void SetMaterial(PhysicsMaterial2D m) { Set(material_, m); }

  // The enabled Rigidbody2D on the same object, or null.
  Rigidbody2D* attachedRigidbody() const;
  void DescribeFields(FieldSink& out) const override;
  void OnEnable() override;
  void OnDisable() override;

  // The values that define the shape; the world rebuilds it when they (or the scale) change.
  virtual void ShapeKey(std::vector<float>& key) const = 0;
  // The convex pieces for the object's lossy scale (x, y). Degenerate pieces are left out.
  virtual void BuildShapes(Vec2 scale, std::vector<ColliderShape2D>& out) const = 0;

 protected:
  // Every field that shapes the collider changes through here.
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    FieldsChanged();
  }

 private:
  friend class PhysicsWorld2D;
  void FieldsChanged();

  Vec2 offset_{0, 0};
  bool isTrigger_ = false;
  PhysicsMaterial2D material_;
  ColliderHost2D* host_ = nullptr;  // owned by the world while registered
};

}  // namespace eng
