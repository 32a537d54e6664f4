#include "src/core/world/world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/culture.h"
#include "engine/core/log.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/room_layout.h"

namespace Pelkin {
namespace {
// A stored coordinate as a number within [lo, hi]. Anything else (not a number, infinite, far
// outside) is logged and brought back: 0 when it is not a finite number, else the nearer bound.
float ReadCoordinate(const std::string& key, float lo, float hi) {
  std::string text = SavedData::GetString(key, std::string("0")).value_or("0");
  const std::optional<double> v = eng::Culture::ParseNumber(text);
  if (!v || !std::isfinite(*v)) {
    eng::Log::Warning("Stored coordinate '" + key + "' = '" + text + "' is not a number; using 0");
    return std::clamp(0.0f, lo, hi);
  }
  if (*v < lo || *v > hi) {
    const float bound = *v < lo ? lo : hi;
    eng::Log::Warning("Stored coordinate '" + key + "' = '" + text + "' is outside the room; using " +
                      eng::Culture::FormatFixed(bound, 2));
    return bound;
  }
  return static_cast<float>(*v);
}
}  // namespace

eng::Vec2 World::FloorDepthRange() {
  const RoomLayout& L = RoomLayout::Get();
  // From the bottom edge of the view (where the floor picture starts) to the back wall.
  const float front = L.floorSlope > 0 ? (L.floorBottomY - L.floorFrontY) / L.floorSlope : 0;
  return {std::min(front, 0.0f), std::max(L.backWallZ, 0.0f)};
}

float World::ClampToFloorDepth(float z) {
  const eng::Vec2 r = FloorDepthRange();
  return std::isfinite(z) ? std::clamp(z, r.x, r.y) : 0;
}

void World::SavePosition(std::string_view key, eng::Vec3 pos) {
  std::string k(key);
  // An unchanged position is not written again: a still room does not rewrite the store file.
  auto put = [](const std::string& name, float v) {
    std::string text = eng::Culture::FormatFixed(v, 2);
    if (SavedData::GetString(name, std::nullopt) != text) SavedData::SetString(name, text);
  };
  put(k + "x", pos.x);
  put(k + "z", pos.z);
}

eng::Vec3 World::GetPosition(std::string_view key) {
  std::string k(key);
  const eng::Vec2 depth = FloorDepthRange();
  return {ReadCoordinate(k + "x", -kMaxCoordinate, kMaxCoordinate), 0, ReadCoordinate(k + "z", depth.x, depth.y)};
}

}  // namespace Pelkin
