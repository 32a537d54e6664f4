// The window shows what the headless blitter draws: the game played windowed (SDL's dummy video
// driver, which has no GPU, so the window is shown through its surface) and headless to the same
// scenes, the window's pixels compared with the headless frame.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/platform/backend.h"
#include "engine/platform/backend_sdl.h"
#include "engine/render/draw.h"
#include "engine/render/pixel_scale.h"
#include "tests/harness/game_harness.h"

namespace Pelkin {
namespace {

struct Frame {
  int w = 0, h = 0;
  std::vector<uint32_t> argb;  // rows top first
  uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]; }
};

// What the window shows now (its surface, 32-bit XRGB/ARGB under the dummy driver).
Frame WindowPixels() {
  Frame f;
  SDL_Surface* s = SDL_GetWindowSurface(eng::sdl::Window());
  if (!s || s->format->BytesPerPixel != 4) return f;
  f.w = s->w, f.h = s->h;
  f.argb.resize(static_cast<size_t>(f.w) * static_cast<size_t>(f.h));
  for (int y = 0; y < f.h; ++y)
    std::memcpy(f.argb.data() + static_cast<size_t>(y) * static_cast<size_t>(f.w),
                static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch),
                static_cast<size_t>(f.w) * 4);
  return f;
}

// The current frame drawn headless, as ARGB words.
Frame HeadlessPixels() {
  Frame f;
  std::vector<uint8_t> rgba;
  if (!eng::Backend::ReadPixels(rgba, f.w, f.h)) return f;
  f.argb.resize(static_cast<size_t>(f.w) * static_cast<size_t>(f.h));
  for (size_t i = 0; i < f.argb.size(); ++i) {
    const uint8_t* p = rgba.data() + i * 4;
    f.argb[i] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  }
  return f;
}

// Largest difference of one colour channel between b and the part of a at (ax0, ay0) (alpha is
// not shown by a window); where the pixels differ by more than `tolerance` goes to the test log.
int LargestDifference(const Frame& a, const Frame& b, int ax0, int ay0, int tolerance) {
  int worst = 0, count = 0, x0 = b.w, y0 = b.h, x1 = -1, y1 = -1;
  for (int y = 0; y < b.h; ++y)
    for (int x = 0; x < b.w; ++x) {
      const uint32_t p = a.At(ax0 + x, ay0 + y), q = b.At(x, y);
      int d = 0;
      for (int shift : {0, 8, 16}) d = std::max(d, std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((q >> shift) & 255)));
      worst = std::max(worst, d);
      if (d > tolerance) ++count, x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  if (count > 0)
    ADD_FAILURE() << count << " pixels differ by more than " << tolerance << ", within x " << x0 << ".." << x1 << ", y " << y0
                  << ".." << y1;
  return worst;
}

// The headless frame halved: each pixel the mean of a 2x2 block, as a window half the size shows it.
Frame Halved(const Frame& f) {
  Frame h;
  h.w = f.w / 2, h.h = f.h / 2;
  h.argb.resize(static_cast<size_t>(h.w) * static_cast<size_t>(h.h));
  for (int y = 0; y < h.h; ++y)
    for (int x = 0; x < h.w; ++x) {
      uint32_t out = 0;
      for (int shift : {0, 8, 16, 24}) {
        int sum = 0;
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) sum += static_cast<int>((f.At(2 * x + dx, 2 * y + dy) >> shift) & 255);
        out |= static_cast<uint32_t>((sum + 2) / 4) << shift;
      }
      h.argb[static_cast<size_t>(y) * static_cast<size_t>(h.w) + static_cast<size_t>(x)] = out;
    }
  return h;
}

// The menu and the room, reached the same way windowed and headless.
enum class Scene { Menu, Room };
Frame Play(test::GameHarness& game, Scene scene) {
  game.Launch();
  // A window rasterises a picture wanted at a new size in the background and draws its last raster
  // meanwhile (a pulsing egg never catches up); here both draw every picture from its own raster.
  eng::Draw::SetBackgroundRasterising(false);
  game.RunToMenu();
  if (scene == Scene::Room) {
    game.EnterRoom();
    game.DismissInterstitial();
    game.Seconds(1);
  }
  // Windowed frames leave the wall clock where it is, headless ones advance it: both set to the
  // middle of one second, so an egg's countdown reads the same.
  eng::WallClock::Set(eng::WallClock::ParseIso8601("2026-12-23T09:00:30.5Z").value());
  game.Frames(1);
  Frame f = game.options.headless ? HeadlessPixels() : WindowPixels();
  game.Quit();
  return f;
}

Frame PlayWindowed(Scene scene, int w, int h) {
  test::GameHarness game;
  game.options.headless = false;
  game.options.windowWidth = w;
  game.options.windowHeight = h;
  eng::Log::ClearHistory();
  return Play(game, scene);
}

Frame PlayHeadless(Scene scene) {
  test::GameHarness game;
  return Play(game, scene);
}

TEST(WindowView, TheWindowShowsTheHeadlessFrameLetterboxedAtAnySize) {
  struct Case {
    Scene scene;
    int w, h;
    int barTop, barLeft;  // letterbox bars
    int tolerance;        // per channel
  };
  // Full size: the same pixels. Half size: bilinear halving is the mean of each 2x2 block, up to
  // rounding of the two steps. A window taller than 16:9 has bars above and below.
  const Case cases[] = {
      {Scene::Menu, 1920, 1080, 0, 0, 0},
      {Scene::Room, 1920, 1080, 0, 0, 0},
      {Scene::Room, 960, 640, 50, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.scene == Scene::Menu ? " menu" : " room"));
    const Frame window = PlayWindowed(c.scene, c.w, c.h);
    ASSERT_EQ(window.w, c.w);
    ASSERT_EQ(window.h, c.h);
    const Frame headless = PlayHeadless(c.scene);
    ASSERT_EQ(headless.w, 1920);
    const Frame expected = c.w == 1920 ? headless : Halved(headless);
    const int worst = LargestDifference(window, expected, c.barLeft, c.barTop, c.tolerance);
    EXPECT_LE(worst, c.tolerance);
    std::cout << "largest difference, window against headless: " << worst << "\n";
    if (c.barTop > 0) {
      EXPECT_EQ(window.At(c.w / 2, c.barTop / 2) & 0xFFFFFFu, 0u);  // the bars are black
      EXPECT_EQ(window.At(c.w / 2, c.h - c.barTop / 2) & 0xFFFFFFu, 0u);
    }
  }
}

TEST(WindowView, WithoutAGpuTheLogSaysOurBlitterDrawsTheWindow) {
  const char* before = std::getenv("SDL_RENDER_DRIVER");
  const std::string saved = before ? before : "";
  unsetenv("SDL_RENDER_DRIVER");
  test::GameHarness game;
  game.options.headless = false;
  eng::Log::ClearHistory();
  game.Launch();
  EXPECT_TRUE(eng::Log::Contains("renderer: our blitter into the window surface"));
  EXPECT_FALSE(eng::sdl::FramePixels().pixels == nullptr);
  game.Quit();
  if (before) setenv("SDL_RENDER_DRIVER", saved.c_str(), 1);
}

TEST(WindowView, APointerOnTheWindowLandsOnTheFramePixelUnderIt) {
  struct Case {
    int windowW, windowH;
    eng::Vec2 window, frame;
  };
  const Case cases[] = {
      {1920, 1080, {100, 200}, {100, 200}},
      {960, 540, {480, 270}, {960, 540}},
      {960, 640, {0, 50}, {0, 0}},         // top left of the picture, under the top bar
      {1000, 540, {20, 540}, {0, 1080}},   // bars left and right, 20 px each
  };
  for (const Case& c : cases) {
    const eng::Letterbox box = eng::Letterbox::Fit(1920, 1080, c.windowW, c.windowH);
    const eng::Vec2 p = box.ToFrame(c.window, 1920, 1080);
    EXPECT_NEAR(p.x, c.frame.x, 0.01f) << c.windowW << "x" << c.windowH;
    EXPECT_NEAR(p.y, c.frame.y, 0.01f) << c.windowW << "x" << c.windowH;
  }
}

}  // namespace
}  // namespace Pelkin
