/*
 * Finds objects by searching from the scene's roots, and on destruction tells Lifecycle of the
 * change before destroying them.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"

namespace eng {

GameObject* FindInList(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view path);

Scene::~Scene() {
  Lifecycle::TreeChanged();
  roots_.clear();
}

GameObject* Scene::Find(std::string_view path) const { return FindInList(roots_, path); }

}  // namespace eng
