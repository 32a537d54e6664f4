#pragma once
// A rectangle of `size` around `offset`, turned with its object.
#include "engine/physics/collider_2d.h"

namespace eng {

class BoxCollider2D : public Collider2D {
 public:
  const char* TypeName() const override { return "BoxCollider2D"; }
  void DescribeFields(FieldSink& out) const override;
  void ShapeKey(std::vector<float>& key) const override;
  void BuildShapes(Vec2 scale, std::vector<ColliderShape2D>& out) const override;

  Vec2 size() const { return size_; }
  void SetSize(Vec2 s) { Set(size_, s); }

 private:
  Vec2 size_{1, 1};
};

}  // namespace eng
