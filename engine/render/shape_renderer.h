#pragma once
// A flat shape in the world, centred on its object (polygons use their own local points), turned
// and scaled with the object. The outline is centred on the edge.
#include <vector>

#include "engine/render/render_pipeline.h"

namespace eng {

class ShapeRenderer : public WorldRenderer {
 public:
  enum class Shape { Rect, RoundedRect, Circle, Polygon };

  const char* TypeName() const override { return "ShapeRenderer"; }
  void DescribeFields(FieldSink& out) const override;
  void DrawWorld(const Camera& camera) override;

  Shape shape = Shape::Rect;
  Vec2 size{1, 1};            // world units; a circle with unequal sides is an ellipse
  float cornerRadius = 0.1f;  // world units (RoundedRect)
  std::vector<Vec2> points;   // local, world units (Polygon)
  Color color = Color::White();
  Color outlineColor = Color::Black();
  float outlineWidth = 0;  // world units; 0: none

  // The contour in local coordinates (world units, before the object's transform).
  std::vector<Vec2> LocalContour(float pixelsPerUnit) const;
};

}  // namespace eng
