#include "engine/render/text_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/rich_text.h"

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
  Rect box{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
  RichText rich = RichText::Parse(text);
  if (!rich.HasMonospace()) {
    Draw::Text(rich.Plain(), box, px);
    return;
  }
  DrawFixedCells(rich, box, px);
}

// One line: fixed-width runs put each character centred in its own cell, the others keep their
// natural width; the line as a whole follows the style's alignment.
void TextRenderer::DrawFixedCells(const RichText& rich, Rect box, const TextStyle& px) {
  struct Piece {
    std::string text;
    float width;
  };
  std::vector<Piece> pieces;
  float total = 0;
  for (const RichText::Run& run : rich.runs) {
    if (run.monospaceEm <= 0) {
      float width = Draw::MeasureText(run.text, px).x;
      pieces.push_back({run.text, width});
      total += width;
      continue;
    }
    const float cell = run.monospaceEm * px.size;
    for (size_t i = 0; i < run.text.size();) {
      size_t n = 1;  // one UTF-8 code point: the lead byte and its continuation bytes
      while (i + n < run.text.size() && (static_cast<unsigned char>(run.text[i + n]) & 0xC0) == 0x80) ++n;
      pieces.push_back({run.text.substr(i, n), cell});
      total += cell;
      i += n;
    }
  }
  // Too wide for its box: the whole line shrinks to fit rather than spilling out.
  TextStyle centred = px;
  if (box.w > 0 && total > box.w) {
    const float fit = box.w / total;
    centred.size *= fit;
    centred.outlineWidth *= fit;
    for (Piece& p : pieces) p.width *= fit;
    total = box.w;
  }
  float x = px.align == TextAlign::Left    ? box.x
            : px.align == TextAlign::Right ? box.x + box.w - total
                                           : box.x + (box.w - total) * 0.5f;
  centred.align = TextAlign::Center;
  centred.wrap = false;
  for (const Piece& p : pieces) {
    Draw::Text(p.text, Rect{x, box.y, p.width, box.h}, centred);
    x += p.width;
  }
}

}  // namespace eng
