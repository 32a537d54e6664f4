#pragma once
// The paint of one colouring picture, painted on the CPU. Every pixel belongs to at most one part
// (from the picture's parts image, where part k is filled with its own colour); paint laid into a
// part only lands on that part's pixels, so it never leaks over a line into a neighbour. Pixels
// of no part (under the line art) stay white. Blank paint is white, so the eraser paints white.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/pixel_image.h"

namespace Pelkin {

class PaintCanvas {
 public:
  static constexpr uint8_t kNoPart = 255;

  // Builds the part map from the parts image: a pixel is part k when it is opaque and its red
  // channel is within 4 of partRed(k) = 12 + 20 k (k < partCount). Paint starts white.
  void Init(const eng::PixelImage& parts, int partCount);
  static int PartRed(int part) { return 12 + 20 * part; }

  int width() const { return paint_.width; }
  int height() const { return paint_.height; }
  int partCount() const { return partCount_; }
  // The part at a pixel, or kNoPart (also outside the picture).
  uint8_t PartAt(int x, int y) const;
  const eng::PixelImage& paint() const { return paint_; }
  // Set by every change; the owner clears it after showing the paint.
  bool dirty = true;

  // The whole part becomes the colour.
  void Fill(int part, eng::Color color);
  // A round-ended bar of `width` pixels from a to b (a dot when a == b), inside `part` only.
  void Stroke(int part, eng::Vec2 a, eng::Vec2 b, float width, eng::Color color);
  // Every part white again.
  void Clear();
  // Takes the paint back out of a picture saved by Compose with the same `lines`: where the ink
  // lets the paint show it is unmixed from it; where the ink all but hides it, the paint stays
  // white. False (nothing changed) when the sizes differ.
  bool RestoreFrom(const eng::PixelImage& saved, const eng::PixelImage& lines);
  // The picture as saved: the paint with `lines` (same size) laid over it.
  eng::PixelImage Compose(const eng::PixelImage& lines) const;
  // Line art authored as dark outlines on white-filled parts (so later parts hide the outlines
  // beneath them) turned into outlines on clear: the white is keyed out, the ink kept with the
  // alpha its blend with white had.
  static eng::PixelImage LinesFromWhite(const eng::PixelImage& art, eng::Color ink);
  // How many pixels part k has (for tests and the fill).
  int PartPixels(int part) const;

 private:
  eng::PixelImage paint_;
  std::vector<uint8_t> parts_;
  int partCount_ = 0;
  // Per part: its bounding box, so a fill touches only its rows.
  struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  };
  std::vector<Box> boxes_;
};

}  // namespace Pelkin
