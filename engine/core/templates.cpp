/*
 * Stores factories by name and runs them on request; registering a name again replaces its
 * factory.
 */
#include "engine/core/templates.h"

#include <map>

#include "engine/core/construction.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace eng {
namespace {
std::map<std::string, Templates::Factory>& Registry() {
  static std::map<std::string, Templates::Factory> registry;
  return registry;
}
}  // namespace

void Templates::Register(const std::string& name, Factory factory) { Registry()[name] = std::move(factory); }

bool Templates::Exists(const std::string& name) { return Registry().count(name) > 0; }

GameObject* Templates::Create(const std::string& name, Vec3 position, GameObject* parent) {
  auto it = Registry().find(name);
  if (it == Registry().end()) {
    Log::Error("Template '" + name + "' does not exist");
    return nullptr;
  }
  GameObject* made = nullptr;
  {
    // Lasts until the closing brace, so the objects wake at the requested position, not where the
    // factory left them.
    Construction scope;
    made = it->second(parent);
    // A factory may return null, which is passed on to the caller unplaced.
    if (made) made->transform().SetPosition(position);
  }
  return made;
}

}  // namespace eng
