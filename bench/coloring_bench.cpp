// The colouring game's costs: one frame of brush painting (the bar from the last finger position
// into the part, then handing the paint to the renderer) on a 1920x1080 picture, and Done
// (composing paint and line art, then writing the PNG atomically; the game writes on a worker
// thread, so only the composing stays on the frame) at the authored 1000x750 and at 1920x1080.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/render/draw.h"
#include "engine/render/pixel_image.h"
#include "engine/render/png_file.h"
#include "src/minigames/drawing/paint_canvas.h"

namespace {

// Part 1 a big ellipse over the part-0 background, like a picture's body over its sky.
Pelkin::PaintCanvas MakeCanvas(int w, int h) {
  eng::PixelImage parts(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = (x - w * 0.5f) / (w * 0.4f), dy = (y - h * 0.5f) / (h * 0.4f);
      uint8_t* p = parts.At(x, y);
      p[0] = static_cast<uint8_t>(Pelkin::PaintCanvas::PartRed(dx * dx + dy * dy < 1 ? 1 : 0));
      p[3] = 255;
    }
  Pelkin::PaintCanvas c;
  c.Init(parts, 2);
  return c;
}

// Lines: a dark ring around the ellipse on clear.
eng::PixelImage MakeLines(int w, int h) {
  eng::PixelImage lines(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = (x - w * 0.5f) / (w * 0.4f), dy = (y - h * 0.5f) / (h * 0.4f);
      const float r = std::sqrt(dx * dx + dy * dy);
      if (std::fabs(r - 1) < 0.01f) lines.Set(x, y, eng::Color::Hex(0x5a3a2a));
    }
  return lines;
}

void BM_BrushStrokeFrame1920x1080(benchmark::State& state) {
  Pelkin::PaintCanvas c = MakeCanvas(1920, 1080);
  const eng::Color red = eng::Color::Hex(0xff5a6e);
  // A finger sweeping across the body part at 40 picture pixels a frame (a quick child's stroke).
  float t = 0;
  eng::Vec2 last{960, 540};
  for (auto _ : state) {
    t += 0.05f;
    const eng::Vec2 p{960 + 600 * std::cos(t), 540 + 300 * std::sin(t * 1.3f)};
    c.Stroke(1, last, p, 36, red);
    last = p;
    eng::Draw::SetPixels("pixels:BenchPaint", c.paint());
    c.dirty = false;
    benchmark::DoNotOptimize(c.paint().rgba.data());
  }
  eng::Draw::ForgetPixels("pixels:BenchPaint");
}
BENCHMARK(BM_BrushStrokeFrame1920x1080)->Unit(benchmark::kMicrosecond);

void BM_Done(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  Pelkin::PaintCanvas c = MakeCanvas(w, h);
  c.Fill(1, eng::Color::Hex(0xffb347));
  c.Stroke(0, {10, 10}, {w - 10.0f, h - 10.0f}, 36, eng::Color::Hex(0x9bd8ff));
  const eng::PixelImage lines = MakeLines(w, h);
  std::string dir = (std::filesystem::temp_directory_path() / "pelkin-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = dir + "/Picture0.png";
  for (auto _ : state) {
    const eng::PixelImage picture = c.Compose(lines);
    if (!eng::PngFile::Write(path, picture)) state.SkipWithError("the PNG was not written");
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_Done)->Args({1000, 750})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// The part of Done that stays on the frame: composing the picture handed to the writer thread.
void BM_DoneOnTheFrame(benchmark::State& state) {
  Pelkin::PaintCanvas c = MakeCanvas(1000, 750);
  c.Fill(1, eng::Color::Hex(0xffb347));
  const eng::PixelImage lines = MakeLines(1000, 750);
  for (auto _ : state) {
    eng::PixelImage picture = c.Compose(lines);
    benchmark::DoNotOptimize(picture.rgba.data());
  }
}
BENCHMARK(BM_DoneOnTheFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
