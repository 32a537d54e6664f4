#pragma once
// The real game launched headless in a temporary data folder and played into the room, for
// benchmarks of whole frames.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "src/core/world/spawn_data.h"
#include "src/animals/animal_types.h"
#include "engine/core/templates.h"
#include "src/app/game_app.h"
#include "src/core/world/world.h"

namespace bench {

struct BenchRoom {
  static constexpr float kDt = 1.0f / 60;
  std::string dir;
  BenchRoom() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelkin-bench-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) dir = made;
    eng::Log::SetEcho(false);
    Pelkin::LaunchOptions o;
    o.headless = true;
    o.dataDir = dir;
    o.seed = 1;
    o.nowUtcMicros = eng::WallClock::ParseIso8601("2026-12-23T09:00:00Z");
    o.utcOffsetMinutes = 0;
    Pelkin::GameApp::Launch(o);
    // Intro, loader and menu; then straight into the room.
    for (int i = 0; i < 400 && !(Pelkin::World::instance && Pelkin::World::instance->fade <= 0); ++i) Frames(1);
    Pelkin::World::instance->StartGameSave();
    Frames(120);
  }
  ~BenchRoom() {
    Pelkin::GameApp::Quit();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    eng::Log::SetEcho(true);
  }
  // A grown adult of every kind in a row across the room, depths in five lanes.
  static void AddEveryAdult() {
    Pelkin::World& w = *Pelkin::World::instance;
    for (int k = 1; k < Pelkin::kAnimalTypeCount; ++k) {
      const float x = -16.0f + 2.0f * static_cast<float>(k - 1);
      const float z = 0.5f + static_cast<float>(k % 5) * 0.4f;
      w.CreateGrownAnimal(static_cast<Pelkin::AnimalTypes>(k), Pelkin::AnimalLifeTypes::Adult, {x, w.GetYFromZ(z), z});
    }
  }
  // Every bed, placed as a purchase would be (and decoration mode left at once).
  static void AddEveryBed() {
    Pelkin::World& w = *Pelkin::World::instance;
    for (int b = 0; b < Pelkin::World::kBedKinds; ++b) {
      Pelkin::SpawnData d;
      d.spawnType = Pelkin::SpawnType::Bed;
      d.bedType = b;
      d.templateName = "Bed" + std::to_string(b);
      if (eng::Templates::Exists(d.templateName)) w.SpawnObject(d);
      if (w.decorateMode) w.DecorateMode();
    }
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Pelkin::GameApp::Frame(kDt);
  }
};

}  // namespace bench
