#include "src/animals/animal_baby_behaviour.h"

#include <string>

#include "engine/core/game_object.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"

namespace Pelkin {

void AnimalBabyBehaviour::DescribeFields(eng::FieldSink& out) const {
  out.Add("type", AnimalTypeName(data.type));
  out.Add("lifeType", AnimalLifeTypeName(data.lifeType));
  out.Add("id", data.id);
}

void AnimalBabyBehaviour::Awake() {
  if (World::instance) World::instance->babyAnimals.emplace_back(this);
}

void AnimalBabyBehaviour::Start() {
  if (World::instance) {
    World::instance->newborns.emplace_back(this);
    eng::Vec3 p = transform().position();
    p.y = World::instance->GetYFromZ(p.z);
    transform().SetPosition(p);
  }
  if (!hasRecord) {
    AnimalData cat;
    cat.Init(AnimalTypes::cat, AnimalLifeTypes::Egg);
    cat.id = SavedData::GetInt("catNumber", 0);
    SetRecord(cat);
  }
  Init(data);
}

void AnimalBabyBehaviour::Init(const AnimalData& d) {
  data = d;
  std::string kind(AnimalTypeName(data.type));
  SavedData::SetInt(kind, static_cast<int>(data.lifeType));
  World::SavePosition(kind, transform().position());
  SavedData::SetString("babyType" + std::to_string(data.id), AnimalLifeTypeName(data.lifeType));
}

void AnimalBabyBehaviour::OnDestroy() {
  if (!World::instance) return;
  auto isThis = [this](const eng::Ref<AnimalBabyBehaviour>& r) { return r.id() == id(); };
  std::erase_if(World::instance->babyAnimals, isThis);
  std::erase_if(World::instance->newborns, isThis);
}

}  // namespace Pelkin
