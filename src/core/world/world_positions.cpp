#include "src/core/world/world.h"

#include <string>

#include "engine/core/culture.h"
#include "engine/core/log.h"
#include "src/core/store/saved_data.h"

namespace Pelkin {
namespace {
float ReadCoordinate(const std::string& key) {
  std::string text = SavedData::GetString(key, std::string("0")).value_or("0");
  if (auto v = eng::Culture::ParseNumber(text)) return static_cast<float>(*v);
  eng::Log::Warning("Stored coordinate '" + key + "' = '" + text + "' is not a number; using 0");
  return 0;
}
}  // namespace

void World::SavePosition(std::string_view key, eng::Vec3 pos) {
  std::string k(key);
  SavedData::SetString(k + "x", eng::Culture::FormatFixed(pos.x, 2));
  SavedData::SetString(k + "z", eng::Culture::FormatFixed(pos.z, 2));
}

eng::Vec3 World::GetPosition(std::string_view key) {
  std::string k(key);
  return {ReadCoordinate(k + "x"), 0, ReadCoordinate(k + "z")};
}

}  // namespace Pelkin
