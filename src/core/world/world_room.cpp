// The room's geometry: its width and walls, placing bought objects and new eggs, where adults walk
// next, and the camera clamp.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/animal_behaviour.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/camera_movement.h"
#include "src/core/world/saveable.h"
#include "src/core/world/spawn_data.h"
#include "src/core/world/world.h"
#include "src/toys/toy_ball.h"
#include "src/ui/trophies/trophies.h"

namespace Pelkin {
namespace {
// The room always reaches this far beyond its outermost contents, and is at least 8 + 4 wide.
constexpr float kRoomMargin = 4;
constexpr float kMinRoomExtent = 8;
// Side walls stand one unit inside the room's ends, on the back of the floor.
constexpr float kWallY = 2.1f, kWallZ = 5;

float HalfViewWidth(const eng::Camera& cam) { return cam.orthographicSize * eng::Screen::kWidth / eng::Screen::kHeight; }

void PlaceWall(eng::GameObject* wall, float x) {
  if (wall) wall->transform().localPosition = {x, kWallY, kWallZ};
}

// What a newly placed object needs to come back after a restart.
void MakeSaveable(eng::GameObject& obj, const std::string& key, eng::Vec3 pos) {
  World::SavePosition(key, pos);
  obj.AddComponent<Saveable>()->key = key;
}
}  // namespace

eng::Vec2 World::GetPaintingsMinMax() const {
  // Paintings join with the colouring game; until then the range is the room's centre.
  return {0, 0};
}

eng::Vec2 World::GetClothingRackMinMax() const {
  // The clothes rack joins with the toys.
  return {0, 0};
}

eng::Vec2 World::GetToysMinMax() const {
  eng::Vec2 r{0, 0};
  for (const auto& t : toys)
    if (const eng::GameObject* o = t.Get()) {
      r.x = std::min(r.x, o->transform().position().x);
      r.y = std::max(r.y, o->transform().position().x);
    }
  return r;
}

eng::Vec2 World::GetRoomWidth() const {
  // The shop's shelf display adds its range here once it exists.
  const Trophies* shelf = trophies.Get();
  const eng::Vec2 ranges[] = {{0, 0}, shelf ? shelf->GetMinMax() : eng::Vec2{0, 0}, GetPaintingsMinMax(),
                              GetGiftsMinMax(), GetClothingRackMinMax(), GetToysMinMax()};
  float lo = -kMinRoomExtent, hi = kMinRoomExtent;
  for (eng::Vec2 r : ranges) {
    lo = std::min(lo, std::trunc(r.x));
    hi = std::max(hi, std::trunc(r.y));
  }
  return {std::fabs(lo), std::fabs(hi)};
}

void World::ExtendRoom() {
  const eng::Vec2 width = GetRoomWidth();
  roomWidthLeft = width.x + kRoomMargin;
  roomWidthRight = width.y + kRoomMargin;
  PlaceWall(leftWall.Get(), 1 - roomWidthLeft);
  PlaceWall(rightWall.Get(), roomWidthRight - 1);
}

void World::ExtendRoomWidth(float x) {
  ExtendRoom();
  if (x - kRoomMargin < -roomWidthLeft) {
    roomWidthLeft = kRoomMargin - x;
    PlaceWall(leftWall.Get(), x - 3);
  } else if (x + kRoomMargin > roomWidthRight) {
    roomWidthRight = x + kRoomMargin;
    PlaceWall(rightWall.Get(), x + 3);
  }
}

void World::MoveCameraTo(float x) {
  eng::Camera* cam = gameCamera.Get();
  if (!cam) return;
  eng::Vec3 p = cam->transform().localPosition;
  p.x = CameraMovement::ClampX(x);
  cam->transform().localPosition = p;
}

float World::GetEggXPos() const {
  for (float p : eggPositions) {
    bool taken = false;
    for (const auto& ref : newborns)
      if (const AnimalBabyBehaviour* b = ref.Get(); b && std::fabs(p - b->transform().position().x) < 1) taken = true;
    if (!taken) return p;
  }
  return 0;
}

void World::SpawnObject(const SpawnData& data) {
  if (data.spawnType == SpawnType::MatchingMachine && machine) return;
  SoundController::Play(Sounds::Buy);
  eng::Camera* cam = gameCamera.Get();
  const float x = data.spawnType == SpawnType::Animal ? GetEggXPos() : (cam ? cam->transform().position().x : 0);
  const eng::Vec3 pos{x, GetYFromZ(0.5f), 0.5f};
  eng::GameObject* obj = eng::Templates::Create(data.templateName, pos, gameParent.Get());
  if (!obj) return;  // Templates logged the unknown name

  switch (data.spawnType) {
    case SpawnType::Animal: {
      AnimalData record;
      record.Init(data.animalType, AnimalLifeTypes::Egg);
      SavedData::SetInt(std::string(AnimalTypeName(data.animalType)) + "Number", animalId);
      record.id = animalId;
      ++animalId;
      SavedData::SetInt("AnimalId", animalId);
      MoveCameraTo(x);
      if (auto* baby = obj->GetComponent<AnimalBabyBehaviour>()) baby->SetRecord(record);
      break;
    }
    case SpawnType::Toy:
    case SpawnType::ToyNoDecorate: {
      if (data.spawnType == SpawnType::Toy) DecorateMode();  // the player places the new toy
      toys.emplace_back(obj);
      const std::string key(ToyTypeName(data.toyType));
      SavedData::SetInt(key, 1);
      MakeSaveable(*obj, key, pos);
      break;
    }
    case SpawnType::Bed: {
      DecorateMode();
      beds.emplace_back(obj);
      const std::string key = "Bed" + std::to_string(data.bedType);
      SavedData::SetInt(key, 1);
      MakeSaveable(*obj, key, pos);
      break;
    }
    case SpawnType::MatchingMachine: {
      machine = obj;
      DecorateMode();
      SavedData::SetInt("MatchingMachine", 1);
      MakeSaveable(*obj, "MatchingMachine", pos);
      obj->transform().SetPosition({x, GetYFromZ(3), 3});
      break;
    }
  }
}

eng::Vec2 World::newDestinationForAnimal(const AnimalBehaviour* animal) {
  const World* w = instance;
  // A ball that still holds the animals' interest draws those near it.
  if (const ToyBall* b = w ? w->ball.Get() : nullptr; b && animal && b->Attracts(*animal)) {
    const eng::Vec3 p = b->transform().position();
    return {p.x, p.z};
  }
  const float left = w ? w->roomWidthLeft : 20, right = w ? w->roomWidthRight : 20;
  const float x = eng::Random::Range(2 - left, right - 2);
  const float z = eng::Random::Range(0.4f, 3.0f);
  return {x, z};
}

eng::Vec2 World::newDestinationWithClearPath(const AnimalBehaviour* animal) { return newDestinationForAnimal(animal); }

bool World::ObjIsInCameraArea(const eng::GameObject& obj) {
  const eng::Camera* cam = eng::Camera::main();
  if (!cam) return false;
  const float dx = std::fabs(obj.transform().position().x - cam->transform().position().x);
  return dx <= HalfViewWidth(*cam);
}

eng::Vec3 World::Parabola(eng::Vec3 start, eng::Vec3 end, float height, float t) {
  // Weighted form: exactly start at t = 0 and exactly end at t = 1.
  eng::Vec3 p = start * (1 - t) + end * t;
  p.y += 4 * height * t * (1 - t);
  return p;
}

void World::DecorateMode() {
  // Decoration mode proper (inert copies to drag, the live room hidden) comes with the decoration
  // tools; until then the mode flag and its button rows switch.
  decorateMode = !decorateMode;
  SoundController::Play(Sounds::ButtonClick);
  if (auto* g = uiDecorate.Get()) g->SetActive(decorateMode);
  if (auto* g = uiNoDecorate.Get()) g->SetActive(!decorateMode);
}

}  // namespace Pelkin
