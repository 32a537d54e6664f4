#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/screen.h"

namespace eng {

void Camera::DescribeFields(FieldSink& out) const {
  out.Add("orthographicSize", orthographicSize);
  out.Add("depth", depth);
  out.Add("clearBackground", clearBackground);
  out.Add("cullingMask", static_cast<int64_t>(cullingMask));
}

// The view is centred on the camera's world (x, y) and 2 * orthographicSize units tall, which is
// the 1080 reference pixels; screen y runs down, world y up.
float Camera::UnitsPerPixel() const {
  float upp = 2.0f * orthographicSize / Screen::kHeight;
  return upp > 1e-9f ? upp : 1e-9f;  // a zero-size view would divide by zero
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
  Vec3 c = transform().position();
  float ppu = 1.0f / UnitsPerPixel();
  return {Screen::kWidth * 0.5f + (world.x - c.x) * ppu, Screen::kHeight * 0.5f - (world.y - c.y) * ppu};
}

Vec3 Camera::ScreenToWorld(Vec2 screen, float z) const {
  Vec3 c = transform().position();
  float upp = UnitsPerPixel();
  return {c.x + (screen.x - Screen::kWidth * 0.5f) * upp, c.y - (screen.y - Screen::kHeight * 0.5f) * upp, z};
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : RenderPipeline::Cameras()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject().tag == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

void Camera::OnEnable() { RenderPipeline::AddCamera(this); }
void Camera::OnDisable() { RenderPipeline::RemoveCamera(this); }

}  // namespace eng
