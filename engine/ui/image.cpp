/*
 * Draws a sprite or a solid rectangle in the tinted colour, fitted by PictureRect and, for bars,
 * clipped to the filled part; a fully transparent or empty one is skipped.
 */
#include "engine/ui/image.h"

#include "engine/render/draw.h"

namespace eng {

void Image::DescribeFields(FieldSink& out) const {
  Graphic::DescribeFields(out);
  out.Add("sprite", sprite);
  if (fillMethod != FillMethod::None) out.Add("fillAmount", fillAmount);
}

Rect Image::PictureRect(Rect r) const {
  if (!preserveAspect || sprite.empty()) return r;
  Vec2 native = eng::Draw::NativeSize(sprite);
  if (native.x <= 0 || native.y <= 0 || r.w <= 0 || r.h <= 0) return r;
  // The smaller ratio fits both sides: a 100x50 picture in a 200x200 rectangle gets s = 2 and is
  // drawn 200x100, starting 50 down.
  float s = std::fmin(r.w / native.x, r.h / native.y);
  Vec2 size = native * s;
  return {r.x + (r.w - size.x) * 0.5f, r.y + (r.h - size.y) * 0.5f, size.x, size.y};
}

void Image::Draw(Rect rect, float alpha) {
  Color c = DrawColor(alpha);
  if (c.a <= 0) return;
  Rect pic = PictureRect(rect);
  bool clipped = fillMethod == FillMethod::Horizontal;
  if (clipped) {
    float amount = Clamp01(fillAmount);
    // Leaves before PushClip, so pushes and pops stay paired.
    if (amount <= 0) return;
    // Reveal the left part rather than squeezing the picture.
    eng::Draw::PushClip({pic.x, pic.y, pic.w * amount, pic.h});
  }
  if (!sprite.empty())
    eng::Draw::Image(sprite, pic, c);
  else if (cornerRadius > 0)
    eng::Draw::FillRoundedRect(pic, std::fmin(cornerRadius, std::fmin(pic.w, pic.h) * 0.5f), c);
  else
    eng::Draw::FillRect(pic, c);
  if (clipped) eng::Draw::PopClip();
}

}  // namespace eng
