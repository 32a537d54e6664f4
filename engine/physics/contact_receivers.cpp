/*
 * Runs a contact hook over a snapshot of an object's components, so the walk survives hooks that
 * change the component list.
 */
#include "engine/physics/contact_receivers.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"

namespace eng {

void ForEachContactReceiver(GameObject& object, const std::function<void(Component&)>& hook) {
  if (object.isDestroyed() || !object.activeInHierarchy()) return;
  Scene* scene = object.scene();
  if (!scene || (scene != SceneManager::Active() && scene != &SceneManager::Persistent())) return;
  std::vector<Ref<Component>> snapshot;
  snapshot.reserve(object.components().size());
  for (const auto& c : object.components()) snapshot.emplace_back(c.get());
  for (const Ref<Component>& ref : snapshot) {
    // Looked up and checked only when its turn comes, as an earlier hook may have destroyed or
    // disabled it.
    Component* c = ref.Get();
    if (c && c->isActiveAndEnabled() && !c->gameObject().isDestroyed()) hook(*c);
  }
}

}  // namespace eng
