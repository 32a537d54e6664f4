#pragma once
// Orthographic camera looking along +z. orthographicSize is half the view height in world
// units; the view always spans the reference screen (1920x1080 reference pixels).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Camera : public Component {
 public:
  const char* TypeName() const override { return "Camera"; }
  void DescribeFields(FieldSink& out) const override;

  float orthographicSize = 5;
  Color backgroundColor = Color::Hex(0x202030);
  bool clearBackground = true;
  int depth = 0;             // cameras draw in increasing depth
  unsigned cullingMask = ~0u;  // layers it draws (bit per GameObject::layer)

  Vec2 WorldToScreen(Vec3 world) const;
  // The world point under a screen point, at world depth z.
  Vec3 ScreenToWorld(Vec2 screen, float z = 0) const;
  // World units per reference pixel.
  float UnitsPerPixel() const;
  // The first enabled camera tagged "MainCamera", else the first enabled camera.
  static Camera* main();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
