#pragma once
// An image in the world at its object's position, turned by the object's z angle and scaled by
// its world scale (a negative x or y scale mirrors it).
#include <string>

#include "engine/render/render_pipeline.h"

namespace eng {

class SpriteRenderer : public WorldRenderer {
 public:
  const char* TypeName() const override { return "SpriteRenderer"; }
  void DescribeFields(FieldSink& out) const override;
  void DrawWorld(const Camera& camera) override;

  std::string sprite;        // asset path ("art/room/ball.svg")
  Vec2 size{0, 0};           // world units; 0 on both axes: native size / pixelsPerUnit, 0 on one: keep aspect
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};    // point of the image at the object's position, (0, 0) bottom left
  Color color = Color::White();
  bool flipX = false, flipY = false;

  // The drawn size in world units before the object's scale.
  Vec2 WorldSize() const;
};

}  // namespace eng
