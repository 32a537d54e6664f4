/*
 * Attaches the decoration marker to a room object and, on start, places that object on the floor
 * and registers it with the world.
 */
#include "src/shop/decoratable.h"

#include <algorithm>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "src/core/world/world.h"
#include "src/input/touchable.h"

namespace Pelkin {

void Decoratable::DescribeFields(eng::FieldSink& out) const {
  out.Add("spawnType", static_cast<int>(spawnType));
  out.Add("templateName", templateName);
}

Decoratable* Decoratable::Attach(eng::GameObject& obj, SpawnType type, const std::string& templateName) {
  // An existing marker is returned as it is; the type and template passed in are then ignored.
  if (auto* existing = obj.GetComponent<Decoratable>()) return existing;
  auto* d = obj.AddComponent<Decoratable>();
  d->spawnType = type;
  d->templateName = templateName;
  return d;
}

void Decoratable::Start() {
  // A touch area set beforehand is kept.
  if (!touchable) touchable = gameObject().GetComponentInChildren<Touchable>(true);
  World* w = World::instance;
  if (!w) return;
  eng::Vec3 p = transform().position();
  // Height follows from depth, so x and z stay and only y is replaced.
  p.y = w->GetYFromZ(p.z);
  transform().SetPosition(p);
  // Entries whose object is gone are removed before adding, so the list does not grow as objects
  // come and go.
  std::erase_if(w->decoratables, [](const eng::Ref<Decoratable>& r) { return !r.Get(); });
  w->decoratables.emplace_back(this);
}

}  // namespace Pelkin
