// One room frame with 200 touchable objects and three fingers down (input, physics step, every
// per-frame hook), without drawing; and the plain room drawn at 1920x1080 offscreen.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_room.h"
#include "engine/core/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/platform/backend.h"
#include "engine/platform/input.h"
#include "src/input/touchable.h"

namespace {

// Times whole room frames under two loads: touch handling with many colliders and three held
// fingers, and plain drawing with pixel readback. Both launch a room of their own before the timed
// loop, so setup stays out of the figures.
void BM_RoomFrameWith200TouchablesAndThreeFingers(benchmark::State& state) {
  bench::BenchRoom room;
  for (int i = 0; i < 200; ++i) {
    eng::GameObject* o = eng::GameObject::Create("Touchable" + std::to_string(i));
    // x runs from -10 to 9.9 in steps of 0.1, far less than the 0.4 radius, so neighbours overlap
    // heavily.
    o->transform().SetLocalPosition(
        {-10.0f + 0.1f * static_cast<float>(i), -0.5f + 0.01f * static_cast<float>(i % 50), 1});
    o->AddComponent<eng::CircleCollider2D>()->SetRadius(0.4f);
    o->AddComponent<Pelkin::Touchable>()->type = Pelkin::TouchableTypes::Item;
  }
  bench::BenchRoom::Frames(2);
  // The fingers land at x = 600, 900 and 1200 before timing starts and are not lifted, so the
  // timed frames see only moves.
  for (int f = 0; f < 3; ++f) eng::Input::QueueDown(f, {600.0f + 300.0f * static_cast<float>(f), 850});
  bench::BenchRoom::Frames(2);
  float wiggle = 0;
  for (auto _ : state) {
    // Counts 0 to 21 and wraps, so every frame gives each finger a new position.
    wiggle = wiggle > 20 ? 0 : wiggle + 1;
    for (int f = 0; f < 3; ++f) eng::Input::QueueMove(f, {600.0f + 300.0f * static_cast<float>(f) + wiggle, 850});
    Pelkin::GameApp::Frame(bench::BenchRoom::kDt);
  }
}

void BM_RoomFrameDrawn(benchmark::State& state) {
  bench::BenchRoom room;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  for (auto _ : state) {
    Pelkin::GameApp::Frame(bench::BenchRoom::kDt);
    eng::Backend::ReadPixels(rgba, w, h);  // draws the frame into the offscreen surface
  }
}

// Fixed counts make each repetition 600 frames, ten seconds of game time.
BENCHMARK(BM_RoomFrameWith200TouchablesAndThreeFingers)->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RoomFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(120)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
