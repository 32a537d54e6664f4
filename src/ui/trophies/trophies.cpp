#include "src/ui/trophies/trophies.h"

#include <algorithm>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"

namespace Pelkin {

void Trophies::DescribeFields(eng::FieldSink& out) const {
  out.Add("trophieLevel", trophieLevel);
  out.Add("trophies", static_cast<int64_t>(trophies.size()));
}

void Trophies::InitTrophies() {
  trophieLevel = SavedData::GetInt("trophieLevel", 0);
  HideAll();
  DisplayShelf();
  DisplayTrophies();
}

void Trophies::HideAll() {
  for (const auto& t : trophies)
    if (eng::GameObject* o = t.Get()) o->SetActive(false);
}

void Trophies::DisplayShelf() {
  eng::GameObject* s = shelf.Get();
  if (trophieLevel <= 0) {
    if (s) s->SetActive(false);
    return;
  }
  if (s) s->SetActive(true);
  if (World* world = World::instance; world && !trophies.empty())
    if (eng::GameObject* last = trophies.back().Get()) world->ExtendRoomWidth(last->transform().position().x);
}

void Trophies::DisplayTrophies() {
  const int n = std::min(trophieLevel, static_cast<int>(trophies.size()));
  for (int i = 0; i < n; ++i)
    if (eng::GameObject* o = trophies[i].Get()) o->SetActive(true);
}

eng::Vec2 Trophies::GetMinMax() const {
  eng::Vec2 r{0, 0};
  if (trophieLevel > 0 && !trophies.empty())
    if (const eng::GameObject* last = trophies.back().Get()) {
      const float x = last->transform().position().x;
      r = {std::min(0.0f, x), std::max(0.0f, x)};
    }
  for (const auto& t : trophies) {
    const eng::GameObject* o = t.Get();
    if (!o || !o->activeSelf()) continue;
    const float x = o->transform().position().x;
    r.x = std::min(r.x, x);
    r.y = std::max(r.y, x);
  }
  return r;
}

}  // namespace Pelkin
