// Paint stays inside its part: strokes, fills and the eraser on a small picture of two parts.
#include "src/minigames/drawing/paint_canvas.h"

#include <gtest/gtest.h>

namespace Pelkin {
namespace {

constexpr eng::Color kRed{1, 0, 0, 1};

// 40 x 20: part 0 on the left half, part 1 on the right, a 2-pixel seam of no part between them.
PaintCanvas TwoParts() {
  eng::PixelImage parts(40, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) {
      if (x == 19 || x == 20) continue;
      uint8_t* p = parts.At(x, y);
      p[0] = static_cast<uint8_t>(PaintCanvas::PartRed(x < 20 ? 0 : 1));
      p[3] = 255;
    }
  PaintCanvas c;
  c.Init(parts, 2);
  return c;
}

int Painted(const PaintCanvas& c, int part, eng::Color col) {
  int n = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.PartAt(x, y) == part && c.paint().Get(x, y) == col) ++n;
  return n;
}

TEST(PaintCanvasTest, TheMapHasBothPartsAndTheSeam) {
  const PaintCanvas c = TwoParts();
  EXPECT_EQ(c.PartPixels(0), 19 * 20);
  EXPECT_EQ(c.PartPixels(1), 19 * 20);
  EXPECT_EQ(c.PartAt(19, 5), PaintCanvas::kNoPart);
  EXPECT_EQ(c.PartAt(-1, 5), PaintCanvas::kNoPart);
}

TEST(PaintCanvasTest, AStrokeAcrossTheSeamPaintsOnlyItsOwnPart) {
  PaintCanvas c = TwoParts();
  c.Stroke(0, {2, 10}, {38, 10}, 6, kRed);
  EXPECT_GT(Painted(c, 0, kRed), 0);
  EXPECT_EQ(Painted(c, 1, kRed), 0);
  EXPECT_EQ(c.paint().Get(19, 10), eng::Color::White()) << "the seam under the line stays white";
  // A fast finger: one bar from end to end leaves no gap along its length.
  for (int x = 2; x <= 18; ++x) EXPECT_EQ(c.paint().Get(x, 10), kRed) << x;
}

TEST(PaintCanvasTest, TheBucketFillsExactlyThePartAndTheEraserRestoresWhite) {
  PaintCanvas c = TwoParts();
  c.Fill(1, kRed);
  EXPECT_EQ(Painted(c, 1, kRed), c.PartPixels(1));
  EXPECT_EQ(Painted(c, 0, kRed), 0);
  c.Stroke(1, {30, 10}, {30, 10}, 8, eng::Color::White());
  EXPECT_EQ(c.paint().Get(30, 10), eng::Color::White());
  EXPECT_EQ(c.paint().Get(30, 10).a, 1) << "white paint, not a hole";
  c.Clear();
  EXPECT_EQ(Painted(c, 1, kRed), 0);
}

TEST(PaintCanvasTest, LineArtOnWhiteBecomesInkOnClear) {
  const eng::Color ink = eng::Color::Hex(0x5a3a2a);
  eng::PixelImage art(3, 1, eng::Color::White());
  art.Set(1, 0, ink);
  const eng::PixelImage lines = PaintCanvas::LinesFromWhite(art, ink);
  EXPECT_EQ(lines.At(0, 0)[3], 0);
  EXPECT_EQ(lines.At(1, 0)[3], 255);
  EXPECT_EQ(lines.Get(1, 0), ink);
}

}  // namespace
}  // namespace Pelkin
