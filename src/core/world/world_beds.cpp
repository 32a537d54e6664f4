// The room's beds: the restore of owned beds. Their sleepers come back in the beds themselves
// (BedBehaviour, when a bed starts), after the animals were restored.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/saveable.h"
#include "src/core/world/world.h"

namespace Pelkin {

namespace {
constexpr int kBedKinds = 12;
}  // namespace

std::vector<std::string> World::BedTemplateNames() {
  std::vector<std::string> names;
  for (int i = 0; i < kBedKinds; ++i) names.push_back("Bed" + std::to_string(i));
  return names;
}

void World::LoadBeds() {
  for (int i = 0; i < kBedKinds; ++i) {
    const std::string key = "Bed" + std::to_string(i);
    if (SavedData::GetInt(key, 0) != 1) continue;
    if (static_cast<size_t>(i) >= templatesBeds.size()) continue;
    const eng::Vec3 p = GetPosition(key);
    // Templates log an unknown name.
    eng::GameObject* bed =
        eng::Templates::Create(templatesBeds[static_cast<size_t>(i)], {p.x, GetYFromZ(p.z), p.z}, gameParent.Get());
    if (!bed) continue;
    beds.emplace_back(bed);
    bed->AddComponent<Saveable>()->key = key;
  }
}

}  // namespace Pelkin
