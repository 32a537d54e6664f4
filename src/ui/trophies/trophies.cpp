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
  // The shelf ends at the last won trophy (each brings its own stretch of board), and the room is
  // sized from the won trophies whenever it is sized again: widening it to the end of the whole
  // list would last only until then, leaving the camera and absence trash beyond the right wall.
  const int lastWon = std::min(trophieLevel, static_cast<int>(trophies.size())) - 1;
  if (World* world = World::instance; world && lastWon >= 0)
    if (eng::GameObject* last = trophies[static_cast<size_t>(lastWon)].Get())
      world->ExtendRoomWidth(last->transform().position().x);
}

void Trophies::DisplayTrophies() {
  const int n = std::min(trophieLevel, static_cast<int>(trophies.size()));
  for (int i = 0; i < n; ++i)
    if (eng::GameObject* o = trophies[i].Get()) o->SetActive(true);
}

eng::Vec2 Trophies::GetMinMax() const {
  eng::Vec2 r{0, 0};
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
