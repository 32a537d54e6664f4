#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "engine/render/screen.h"

namespace eng {

void SpriteRenderer::DescribeFields(FieldSink& out) const {
  out.Add("sprite", std::string_view(sprite));
  out.Add("size", Vec3(WorldSize(), 0));
  out.Add("sortingOrder", sortingOrder);
  out.Add("alpha", color.a);
  out.Add("flipX", flipX);
  out.Add("flipY", flipY);
}

Vec2 SpriteRenderer::WorldSize() const {
  if (size.x > 0 && size.y > 0) return size;
  Vec2 n = sprite.empty() ? Vec2{0, 0} : Draw::NativeSize(sprite);
  if (n.x <= 0 || n.y <= 0) return size;
  if (size.x > 0) return {size.x, size.x * n.y / n.x};
  if (size.y > 0) return {size.y * n.x / n.y, size.y};
  float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  return n / ppu;
}

void SpriteRenderer::DrawWorld(const Camera& camera) {
  if (sprite.empty() || color.a <= 0) return;
  Vec2 ws = WorldSize();
  Vec3 scale = transform().lossyScale();
  float ppu = 1.0f / camera.UnitsPerPixel();
  float w = std::fabs(ws.x * scale.x) * ppu, h = std::fabs(ws.y * scale.y) * ppu;
  if (w < 0.01f || h < 0.01f) return;
  Vec2 p = camera.WorldToScreen(transform().position());
  // Off screen even when turned: skip before anything is rasterised.
  float reach = w + h;
  if (p.x + reach < 0 || p.y + reach < 0 || p.x - reach > Screen::kWidth || p.y - reach > Screen::kHeight) return;

  // Mirroring happens about the pivot, as a negative scale would.
  bool fx = flipX != (scale.x < 0), fy = flipY != (scale.y < 0);
  Vec2 piv{fx ? 1 - pivot.x : pivot.x, fy ? pivot.y : 1 - pivot.y};  // screen pivot, y down
  Rect dst{p.x - piv.x * w, p.y - piv.y * h, w, h};
  // World angles turn counter-clockwise with y up; on screen that is clockwise negative.
  float angle = -transform().rotation().AngleZ();
  Draw::Image(sprite, dst, color, angle, piv, fx, fy);
}

}  // namespace eng
