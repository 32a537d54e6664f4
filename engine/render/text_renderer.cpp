#include "engine/render/text_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace eng {

void TextRenderer::DescribeFields(FieldSink& out) const {
  out.Add("text", std::string_view(text));
  out.Add("size", style.size);
  out.Add("sortingOrder", sortingOrder);
  out.Add("alpha", style.color.a);
}

void TextRenderer::DrawWorld(const Camera& camera) {
  if (text.empty()) return;
  Vec3 s = transform().lossyScale();
  float ppu = 1.0f / camera.UnitsPerPixel();
  float sx = std::fabs(s.x) * ppu, sy = std::fabs(s.y) * ppu;
  TextStyle px = style;
  px.size = style.size * sy;
  px.outlineWidth = style.outlineWidth * sy;
  if (px.size < 1) return;  // too small to read
  Vec2 c = camera.WorldToScreen(transform().position());
  float w = boxSize.x * sx, h = boxSize.y * sy;
  Draw::Text(text, Rect{c.x - w * 0.5f, c.y - h * 0.5f, w, h}, px);
}

}  // namespace eng
