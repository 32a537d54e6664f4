/*
 * Holds the pixels of one picture: a map of which part each pixel belongs to, a paint layer and a
 * bounding box per part. Init builds all three and must run first; Fill and Stroke then change
 * only pixels that the map gives to the requested part, searching only its box. Changes raise
 * dirty, which the owner lowers after uploading the paint. Line art stays separate: LinesFromWhite
 * turns it into ink with alpha, Compose lays it over a copy of the paint for saving, and
 * RestoreFrom reverses that mix when a saved picture is opened.
 */
#include "src/minigames/drawing/paint_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/pixel_compose.h"

namespace Pelkin {
namespace {

// Clamping comes before the cast, so a channel of 1.2 gives 255 instead of wrapping; 0.5 gives
// 127.5, rounded to 128.
void ToBytes(eng::Color c, uint8_t out[4]) {
  out[0] = static_cast<uint8_t>(std::lround(eng::Clamp01(c.r) * 255));
  out[1] = static_cast<uint8_t>(std::lround(eng::Clamp01(c.g) * 255));
  out[2] = static_cast<uint8_t>(std::lround(eng::Clamp01(c.b) * 255));
  out[3] = 255;  // paint is opaque: the picture is a sheet of paper
}

}  // namespace

void PaintCanvas::Init(const eng::PixelImage& parts, int partCount) {
  // Part numbers are stored in one byte beside kNoPart, which limits how many there can be.
  partCount_ = std::clamp(partCount, 0, 254);
  paint_ = eng::PixelImage(parts.width, parts.height, eng::Color::White());
  parts_.assign(static_cast<size_t>(parts.width) * parts.height, kNoPart);
  // Each box starts inside out, so the first pixel found sets all four sides, and a part without
  // pixels gives loops that never run.
  boxes_.assign(static_cast<size_t>(partCount_), Box{parts.width, parts.height, -1, -1});
  for (int y = 0; y < parts.height; ++y)
    for (int x = 0; x < parts.width; ++x) {
      const uint8_t* p = parts.At(x, y);
      if (p[3] < 250) continue;  // the soft edge between parts lies under the line art
      // Rounds to the nearest part colour. Red 52 gives (52 - 12 + 10) / 20 = part 2; red 57 also
      // gives 2, but is 5 away from 52 and is rejected by the tolerance of 4 below.
      const int k = (p[0] - 12 + 10) / 20;
      if (k < 0 || k >= partCount_ || std::abs(p[0] - PartRed(k)) > 4) continue;
      parts_[static_cast<size_t>(y) * parts.width + x] = static_cast<uint8_t>(k);
      Box& b = boxes_[static_cast<size_t>(k)];
      b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y), b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
    }
  dirty = true;
}

uint8_t PaintCanvas::PartAt(int x, int y) const {
  // This check keeps the index inside the map; points off the picture read as no part.
  if (!paint_.Contains(x, y)) return kNoPart;
  return parts_[static_cast<size_t>(y) * paint_.width + x];
}

// Counts over the whole map at each call, so the cost grows with the picture, not with the part.
int PaintCanvas::PartPixels(int part) const {
  return static_cast<int>(std::count(parts_.begin(), parts_.end(), static_cast<uint8_t>(part)));
}

void PaintCanvas::Fill(int part, eng::Color color) {
  // An unknown part changes nothing and leaves dirty alone, so no upload follows.
  if (part < 0 || part >= partCount_) return;
  uint8_t c[4];
  ToBytes(color, c);
  const Box& b = boxes_[static_cast<size_t>(part)];
  for (int y = b.y0; y <= b.y1; ++y) {
    const uint8_t* row = parts_.data() + static_cast<size_t>(y) * paint_.width;
    for (int x = b.x0; x <= b.x1; ++x)
      if (row[x] == part) std::memcpy(paint_.At(x, y), c, 4);
  }
  dirty = true;
}

// Paints a bar with round ends. When a and b are equal it is a disc: at (100, 100) with width 36,
// columns 82 to 118 are searched, and the centre of pixel 82 on that row, about 17.5 away, lies
// within the radius of 18.
void PaintCanvas::Stroke(int part, eng::Vec2 a, eng::Vec2 b, float width, eng::Color color) {
  if (part < 0 || part >= partCount_ || width <= 0) return;
  uint8_t c[4];
  ToBytes(color, c);
  const float r = width * 0.5f;
  const Box& box = boxes_[static_cast<size_t>(part)];
  // Limiting the search to both the bar and the part's box also keeps the indexes valid when a or
  // b lies outside the picture.
  const int x0 = std::max(box.x0, static_cast<int>(std::floor(std::min(a.x, b.x) - r)));
  const int x1 = std::min(box.x1, static_cast<int>(std::ceil(std::max(a.x, b.x) + r)));
  const int y0 = std::max(box.y0, static_cast<int>(std::floor(std::min(a.y, b.y) - r)));
  const int y1 = std::min(box.y1, static_cast<int>(std::ceil(std::max(a.y, b.y) + r)));
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len2 = dx * dx + dy * dy;
  const float r2 = r * r;
  for (int y = y0; y <= y1; ++y) {
    const uint8_t* row = parts_.data() + static_cast<size_t>(y) * paint_.width;
    const float py = y + 0.5f - a.y;
    for (int x = x0; x <= x1; ++x) {
      if (row[x] != part) continue;
      const float px = x + 0.5f - a.x;
      // Distance from the pixel centre to the segment a-b.
      const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
      const float ex = px - t * dx, ey = py - t * dy;
      if (ex * ex + ey * ey <= r2) std::memcpy(paint_.At(x, y), c, 4);
    }
  }
  dirty = true;
}

void PaintCanvas::Clear() {
  // Sets all four channels to 255, which is opaque white; the part map and boxes stay, so painting
  // can go on.
  std::fill(paint_.rgba.begin(), paint_.rgba.end(), uint8_t{255});
  dirty = true;
}

eng::PixelImage PaintCanvas::LinesFromWhite(const eng::PixelImage& art, eng::Color ink) {
  uint8_t inkBytes[4];
  ToBytes(ink, inkBytes);
  // The channel in which ink and white differ most tells how much ink a pixel holds.
  int ch = 0;
  for (int c = 1; c < 3; ++c)
    if (inkBytes[c] < inkBytes[ch]) ch = c;
  // At least 1, so white ink does not divide by zero. For ink 90, 58, 42 the channel is blue and
  // the range 213: blue 148 gives 107 * 255 / 213 = 128, about half ink.
  const int range = std::max(1, 255 - inkBytes[ch]);
  eng::PixelImage out(art.width, art.height);
  for (int y = 0; y < art.height; ++y)
    for (int x = 0; x < art.width; ++x) {
      const uint8_t* s = art.At(x, y);
      const int inkShare = std::clamp((255 - s[ch]) * 255 / range, 0, 255);
      uint8_t* d = out.At(x, y);
      d[0] = inkBytes[0], d[1] = inkBytes[1], d[2] = inkBytes[2];
      // The art's own alpha is multiplied in, so transparent areas stay clear whatever colour they
      // hold.
      d[3] = static_cast<uint8_t>(inkShare * s[3] / 255);
    }
  return out;
}

// Expects fresh white paint from Init, because the pixels it skips keep what they have. All sizes
// must match, or nothing is changed.
bool PaintCanvas::RestoreFrom(const eng::PixelImage& saved, const eng::PixelImage& lines) {
  if (saved.width != paint_.width || saved.height != paint_.height || lines.width != paint_.width ||
      lines.height != paint_.height)
    return false;
  // Beyond this much ink the paint below is too faint in the saved pixel to be told apart.
  constexpr int kMostInk = 230;
  for (int y = 0; y < paint_.height; ++y)
    for (int x = 0; x < paint_.width; ++x) {
      if (parts_[static_cast<size_t>(y) * paint_.width + x] == kNoPart) continue;
      const uint8_t* s = saved.At(x, y);
      const uint8_t* l = lines.At(x, y);
      uint8_t* d = paint_.At(x, y);
      const int ink = l[3];
      if (ink > kMostInk) continue;
      // saved = paint × (1 − ink) + line colour × ink, per channel, in 0..255.
      for (int c = 0; c < 3; ++c)
        d[c] = static_cast<uint8_t>(std::clamp((s[c] * 255 - l[c] * ink + (255 - ink) / 2) / (255 - ink), 0, 255));
      d[3] = 255;
    }
  dirty = true;
  return true;
}

eng::PixelImage PaintCanvas::Compose(const eng::PixelImage& lines) const {
  // Works on a copy, so the ink never gets into the paint being edited.
  eng::PixelImage out = paint_;
  eng::PixelCompose::Over(out, lines, 0, 0);
  return out;
}

}  // namespace Pelkin
