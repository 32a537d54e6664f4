#pragma once
// A developer's list of things to put into the room: an egg of every kind, and every toy, bed and
// the machine whose template exists, placed by World::SpawnObject as a purchase would be; and a
// grown adult of every kind, made at the camera and registered as a grown-up newborn would be.
// This is the room's spawn list (World::InitShopFake, World::ShopFake); the room offers it only
// with --dev.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "src/core/world/spawn_data.h"

namespace Pelkin {

class DevSpawnPanel : public eng::Component {
 public:
  const char* TypeName() const override { return "DevSpawnPanel"; }

  // The entries whose templates are registered now, in list order.
  static std::vector<SpawnData> Entries(const std::string& eggTemplate);

  // Builds the open button into `buttons` and the (closed) list into `canvas`.
  static DevSpawnPanel* Create(eng::GameObject* canvas, eng::GameObject* buttons);

  void Open();
  void Close();
  void Toggle();
  // An egg or adult of a kind already in the room is refused (logged).
  void Spawn(size_t index);
  // Spawns the entry labelled `name` ("Adult: cat", "Bed 3", ...); false when there is none.
  bool SpawnByName(const std::string& name);
  // A grown adult of `kind` at the camera's x, depth 1.5; refused (logged) when the kind exists.
  static void SpawnAdult(AnimalTypes kind);

 private:
  void Fill();
  // True (logged) when an animal of the kind, at any stage, is already in the room.
  static bool RefuseSecond(AnimalTypes kind);

  eng::Ref<eng::GameObject> content_;
  std::vector<SpawnData> entries_;
};

}  // namespace Pelkin
