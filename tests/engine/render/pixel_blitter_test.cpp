#include "engine/render/pixel_blitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace eng {
namespace {

constexpr uint32_t kBackground = 0xFF000000u;  // opaque black

struct Pixels {
  int w, h;
  std::vector<uint32_t> px;
  Pixels(int w_, int h_, uint32_t fill) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_, fill) {}
  uint32_t& at(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
  PixelView view() { return {px.data(), w, h, w}; }
  ConstPixelView cview() const { return {px.data(), w, h, w}; }
};

// A 4x2 texture whose opaque texels all differ.
Pixels Texture() {
  Pixels t(4, 2, 0);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) t.at(x, y) = 0xFF000000u | static_cast<uint32_t>((x + 1) * 40) << 16 | static_cast<uint32_t>((y + 1) * 100) << 8;
  return t;
}

const PixelClip kAll{0, 0, 1 << 20, 1 << 20};

struct MapCase {
  const char* name;
  std::array<Vec2, 4> corners;  // texture top left, top right, bottom right, bottom left
  PixelClip covered;            // the pixels it must cover, and no others
  std::function<std::pair<int, int>(int, int)> texel;  // texel shown at a covered pixel
};

TEST(PixelBlitterTest, QuadsShowTheTexelUnderEachPixelCentre) {
  const MapCase cases[] = {
      {"aligned", {{{10, 5}, {14, 5}, {14, 7}, {10, 7}}}, {10, 5, 14, 7}, [](int x, int y) { return std::pair{x - 10, y - 5}; }},
      {"doubled", {{{0, 0}, {8, 0}, {8, 4}, {0, 4}}}, {0, 0, 8, 4}, [](int x, int y) { return std::pair{x / 2, y / 2}; }},
      {"mirrored", {{{14, 5}, {10, 5}, {10, 7}, {14, 7}}}, {10, 5, 14, 7}, [](int x, int y) { return std::pair{13 - x, y - 5}; }},
      // Turned a quarter clockwise: the texture's top row runs down the right column.
      {"turned", {{{12, 0}, {12, 4}, {10, 4}, {10, 0}}}, {10, 0, 12, 4}, [](int x, int y) { return std::pair{y, 11 - x}; }},
  };
  const Pixels tex = Texture();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pixels dst(20, 10, kBackground);
    PixelBlitter::Quad(dst.view(), kAll, tex.cview(), c.corners, {});
    for (int y = 0; y < dst.h; ++y)
      for (int x = 0; x < dst.w; ++x) {
        bool in = x >= c.covered.x0 && x < c.covered.x1 && y >= c.covered.y0 && y < c.covered.y1;
        if (!in) {
          ASSERT_EQ(dst.at(x, y), kBackground) << x << "," << y;
          continue;
        }
        auto [tx, ty] = c.texel(x, y);
        ASSERT_EQ(dst.at(x, y), tex.px[static_cast<size_t>(ty) * 4 + tx]) << x << "," << y;
      }
  }
}

TEST(PixelBlitterTest, BlendsStraightAlphaWithTheTintInsideTheClipOnly) {
  Pixels white(1, 1, 0xFFFFFFFFu);
  Pixels dst(10, 1, 0xFF0000FFu);  // opaque blue
  // Half-transparent red: the tint's colour and alpha multiply the texel.
  PixelBlitter::Quad(dst.view(), {3, 0, 6, 1}, white.cview(), {{{0, 0}, {10, 0}, {10, 1}, {0, 1}}}, {255, 0, 0, 128});
  for (int x = 0; x < 10; ++x) {
    SCOPED_TRACE(x);
    if (x < 3 || x >= 6) {
      EXPECT_EQ(dst.at(x, 0), 0xFF0000FFu);
      continue;
    }
    uint32_t p = dst.at(x, 0);
    EXPECT_EQ(p >> 24, 255u);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 255), 128, 1);
    EXPECT_EQ((p >> 8) & 255, 0u);
    EXPECT_NEAR(static_cast<int>(p & 255), 127, 1);
  }
}

TEST(PixelBlitterTest, NeighbouringQuadsAndTheTwoHalvesOfAQuadCoverEachPixelOnce) {
  // A half-transparent texel shows a second blend as a darker pixel.
  Pixels grey(1, 1, 0x80FFFFFFu);
  const uint32_t once = 0xFF808080u;
  Pixels dst(40, 30, kBackground);
  // Two sheared parallelograms sharing a slanted edge, and a trapezoid (drawn as two triangles).
  PixelBlitter::Quad(dst.view(), kAll, grey.cview(), {{{2.3f, 1.2f}, {11.7f, 3.1f}, {9.8f, 12.2f}, {0.4f, 10.3f}}}, {});
  PixelBlitter::Quad(dst.view(), kAll, grey.cview(), {{{11.7f, 3.1f}, {19.9f, 2.2f}, {18.0f, 11.3f}, {9.8f, 12.2f}}}, {});
  PixelBlitter::Quad(dst.view(), kAll, grey.cview(), {{{5.5f, 15.2f}, {30.5f, 16.1f}, {25.3f, 28.7f}, {9.1f, 27.2f}}}, {});
  int covered = 0;
  for (uint32_t p : dst.px) {
    if (p == kBackground) continue;
    ASSERT_NEAR(static_cast<int>(p & 255), static_cast<int>(once & 255), 1);
    ++covered;
  }
  // The three areas: 89 + 73 + 254 pixels.
  EXPECT_NEAR(covered, 416, 12);
}

TEST(PixelBlitterTest, QuadsMostlyOffTheTargetDegenerateOrNotFiniteAreSafe) {
  const Pixels tex = Texture();
  // Reaching far past every edge: only the target's pixels change, the texture mapped across.
  for (float far : {1e5f, 1e30f}) {
    Pixels dst(16, 8, kBackground);
    PixelBlitter::Quad(dst.view(), kAll, tex.cview(), {{{-far, -far}, {far, -far}, {far, far}, {-far, far}}}, {});
    EXPECT_NE(dst.at(0, 0), kBackground) << far;
    EXPECT_NE(dst.at(15, 7), kBackground) << far;
  }
  Pixels untouched(16, 8, kBackground);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::array<Vec2, 4> bad[] = {
      {{{1, 1}, {5, 5}, {9, 9}, {3, 3}}},                      // no area
      {{{1, 1}, {1.001f, 1}, {1.001f, 7}, {1, 7}}},            // a sliver between pixel centres
      {{{nan, 1}, {5, 1}, {5, 5}, {1, 5}}},                    // not finite
      {{{-50, -50}, {-20, -50}, {-20, -20}, {-50, -20}}},      // wholly off the target
  };
  for (const auto& q : bad) PixelBlitter::Quad(untouched.view(), kAll, tex.cview(), q, {});
  for (uint32_t p : untouched.px) EXPECT_EQ(p, kBackground);
}

// A 97 x 41 picture like a bed's front layer: clear margins and holes, opaque bands, soft edges
// (alpha ramps), and rows that are clear throughout.
Pixels Layered() {
  Pixels t(97, 41, 0);
  for (int y = 0; y < t.h; ++y)
    for (int x = 0; x < t.w; ++x) {
      if (y % 13 == 6) continue;                         // a clear row
      if (x < 9 || x > 86 || (x > 40 && x < 52)) continue;  // clear margins and a hole
      const uint32_t colour = static_cast<uint32_t>(x * 2) << 16 | static_cast<uint32_t>(y * 5) << 8 | static_cast<uint32_t>(x + y);
      const bool edge = x < 14 || x > 81 || (x > 36 && x < 56);
      const uint32_t a = edge ? static_cast<uint32_t>(40 + (x * 37 + y * 11) % 200) : 255;
      t.at(x, y) = a << 24 | colour;
    }
  return t;
}

TEST(PixelBlitterTest, TheRunTableLeavesEveryPixelAsBlendingEachTexelWould) {
  const Pixels tex = Layered();
  const RasterRuns runs = RasterRuns::Of(tex.cview());
  EXPECT_EQ(runs.Drawn().x0, 9);
  EXPECT_EQ(runs.Drawn().x1, 87);
  struct Case {
    const char* name;
    std::array<Vec2, 4> corners;
    Rgba8 tint;
    PixelClip clip;
  };
  const Rgba8 plain{}, tinted{200, 120, 255, 160};
  const Case cases[] = {
      {"same size", {{{10, 10}, {107, 10}, {107, 51}, {10, 51}}}, plain, kAll},
      {"grown", {{{3.3f, 2.7f}, {250.1f, 2.7f}, {250.1f, 120.4f}, {3.3f, 120.4f}}}, plain, kAll},
      {"shrunk", {{{20, 20}, {70.5f, 20}, {70.5f, 41}, {20, 41}}}, plain, kAll},
      {"mirrored", {{{200, 10}, {20, 10}, {20, 90}, {200, 90}}}, plain, kAll},
      {"tinted", {{{10, 10}, {150, 10}, {150, 70}, {10, 70}}}, tinted, kAll},
      {"cut by the clip", {{{-30, -5}, {180, -5}, {180, 95}, {-30, 95}}}, plain, {12, 7, 140, 60}},
      {"turned", {{{100, 0}, {190, 60}, {150, 120}, {60, 60}}}, plain, kAll},
      {"turned and tinted", {{{30, 140}, {30, 20}, {100, 20}, {100, 140}}}, tinted, kAll},
      {"a quad, not a parallelogram", {{{10, 10}, {200, 30}, {180, 150}, {20, 120}}}, plain, kAll},
  };
  for (const Case& c : cases) {
    Pixels with(256, 160, 0), without(256, 160, 0);
    for (int i = 0; i < 256 * 160; ++i) with.px[static_cast<size_t>(i)] = without.px[static_cast<size_t>(i)] = 0x80000000u | static_cast<uint32_t>(i * 2654435761u) >> 8;
    const std::vector<uint32_t> background = with.px;
    PixelBlitter::Quad(with.view(), c.clip, tex.cview(), c.corners, c.tint, &runs);
    PixelBlitter::Quad(without.view(), c.clip, tex.cview(), c.corners, c.tint);
    EXPECT_EQ(with.px, without.px) << c.name;
    EXPECT_NE(with.px, background) << c.name;  // something was drawn
  }
}

}  // namespace
}  // namespace eng
