// The shop with its three sections (18 eggs, 12 beds, 14 toys) drawn at 1920x1080 into the
// offscreen surface: the frame that opens it and a steady frame while a list scrolls and the tabs
// change, each with its median and 99th percentile; and the four paintings decoded from 1024 x 768
// PNG drawings at the room's start.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/bench_room.h"
#include "bench/frame_times.h"
#include "engine/platform/backend.h"
#include "engine/render/draw.h"
#include "engine/render/png_file.h"
#include "engine/ui/scroll_rect.h"
#include "src/app/game_app.h"
#include "src/core/world/world.h"
#include "src/shop/painting.h"
#include "src/shop/shop_controller.h"

namespace {

using Pelkin::World;

struct Drawn {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  void Frame() {
    Pelkin::GameApp::Frame(bench::BenchRoom::kDt);
    eng::Backend::ReadPixels(rgba, w, h);  // draws the frame into the offscreen surface
  }
};

size_t OfferCount(const World& w) {
  const Pelkin::ShopController* shop = Pelkin::ShopController::instance;
  return w.shopItems.size() + (shop ? shop->beds.size() + shop->toys.size() : 0);
}

void BM_ShopOpeningFrame(benchmark::State& state) {
  bench::BenchRoom room;
  Drawn d;
  d.Frame();
  World& w = *World::instance;
  // The very first opening rasterises every picture of the panel as it grows in (from scale 0, so
  // its first frame is cheap): timed once, the opening frame and the slowest frame of the grow-in.
  const double openUs = bench::TimeUs([&] {
    w.Shop();
    d.Frame();
  });
  state.counters["firstOpenMs"] = openUs / 1000;
  double slowest = 0;
  for (int i = 0; i < 45; ++i) slowest = std::max(slowest, bench::TimeUs([&] { d.Frame(); }) / 1000);
  state.counters["firstGrowInMaxMs"] = slowest;
  bench::FrameTimes opening;
  for (auto _ : state) {
    state.PauseTiming();
    w.ShopClose();
    d.Frame();
    state.ResumeTiming();
    opening.Time([&] {
      w.Shop();
      d.Frame();
    });
  }
  state.counters["medianMs"] = opening.Ms(50);
  state.counters["p99Ms"] = opening.Ms(99);
  state.counters["offers"] = static_cast<double>(OfferCount(w));
}

// The first opening as a window draws it: pictures wanted at a new size are rasterised on the
// worker thread (their last raster stretched meanwhile), so no frame of the grow-in waits for one.
void BM_ShopFirstGrowInAsInTheWindow(benchmark::State& state) {
  bench::BenchRoom room;
  eng::Draw::SetBackgroundRasterising(true);
  Drawn d;
  d.Frame();
  World& w = *World::instance;
  double openMs = 0, slowestMs = 0;
  for (auto _ : state) {
    openMs = bench::TimeUs([&] {
      w.Shop();
      d.Frame();
    }) / 1000;
    for (int i = 0; i < 45; ++i) slowestMs = std::max(slowestMs, bench::TimeUs([&] { d.Frame(); }) / 1000);
  }
  eng::Draw::FinishBackgroundRasters();
  eng::Draw::SetBackgroundRasterising(false);
  state.counters["firstOpenMs"] = openMs;
  state.counters["firstGrowInMaxMs"] = slowestMs;
}

void BM_ShopSteadyFrameThreeSections(benchmark::State& state) {
  bench::BenchRoom room;
  Drawn d;
  World& w = *World::instance;
  Pelkin::ShopController& shop = *Pelkin::ShopController::instance;
  w.Shop();
  for (int i = 0; i < 30; ++i) d.Frame();
  bench::FrameTimes steady;
  steady.Reserve(720);
  int i = 0;
  for (auto _ : state) {
    // Each section in turn for four seconds, its list scrolled over its whole length and back.
    const int k = i++ % 720;
    const auto section = static_cast<Pelkin::ShopSection>(k / 240);
    if (k % 240 == 0) shop.ShowSection(section);
    const int t = k % 240;
    auto* scroll = shop.sectionLists[static_cast<int>(section)]->GetComponent<eng::ScrollRect>();
    scroll->SetHorizontalNormalizedPosition(static_cast<float>(t < 120 ? t : 240 - t) / 120);
    steady.Time([&] { d.Frame(); });
  }
  state.counters["medianMs"] = steady.Ms(50);
  state.counters["p99Ms"] = steady.Ms(99);
}

void BM_FourPaintingsAtRoomStart(benchmark::State& state) {
  bench::BenchRoom room;
  // Drawings as the colouring game leaves them: flat areas of colour with soft edges.
  eng::PixelImage img(1024, 768);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      uint8_t* p = img.At(x, y);
      const int band = ((x / 96) + (y / 80)) % 5;
      p[0] = static_cast<uint8_t>(150 + band * 20 + (x * 7 + y * 3) % 9);
      p[1] = static_cast<uint8_t>(200 - band * 25 + (x + y) % 7);
      p[2] = static_cast<uint8_t>(120 + band * 30);
      p[3] = 255;
    }
  for (int n = 0; n < 4; ++n) eng::PngFile::Write(room.dir + "/Picture" + std::to_string(n) + ".png", img);
  // Out to the menu and back in, so the room starts with the drawings in place.
  World::instance->Back();
  bench::BenchRoom::Frames(120);
  World::instance->StartGameSave();
  bench::BenchRoom::Frames(120);
  World& w = *World::instance;
  int shown = 0;
  for (auto _ : state) {
    shown = 0;
    for (const auto& ref : w.paintings)
      if (Pelkin::Painting* p = ref.Get()) {
        p->InitPainting();
        shown += p->willDestroy ? 0 : 1;
      }
  }
  state.counters["paintings"] = shown;
}

BENCHMARK(BM_ShopOpeningFrame)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ShopFirstGrowInAsInTheWindow)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ShopSteadyFrameThreeSections)->Unit(benchmark::kMillisecond)->Iterations(720)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FourPaintingsAtRoomStart)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
