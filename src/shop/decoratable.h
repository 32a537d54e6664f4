#pragma once
// Marks a movable room object (a toy, a bed or the matching machine) for decoration mode: which
// kind of object it is and the template that made it, so the mode can make an inert copy of it. The room
// gives one to every such object it places or restores. When started it stands on the floor and
// registers in World::decoratables.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "src/core/world/spawn_data.h"

namespace Pelkin {

class Touchable;

class Decoratable : public eng::Component {
 public:
  const char* TypeName() const override { return "Decoratable"; }
  void DescribeFields(eng::FieldSink& out) const override;

  SpawnType spawnType = SpawnType::Toy;
  std::string templateName;  // what made the object, and makes its copy
  eng::Ref<Touchable> touchable;  // the object's touch area (the first Touchable at or below it)

  // Adds one to `obj` unless it has one already; returns it.
  static Decoratable* Attach(eng::GameObject& obj, SpawnType type, const std::string& templateName);

  void Start() override;
};

}  // namespace Pelkin
