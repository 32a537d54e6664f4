#pragma once
// Internal to engine/core: waking, enabling and destroying objects and components, and the
// iteration of live components by phase.
#include <vector>

namespace eng {

class Component;
class GameObject;
class Scene;

class Lifecycle {
 public:
  // Brings the subtree's components to the state their flags ask for (Awake, OnEnable,
  // OnDisable). During construction the subtree is only remembered, and refreshed at the close.
  static void Refresh(GameObject& root);
  static void RefreshComponent(Component& c);
  static void CloseConstruction();
  static int& ConstructionDepth();

  static void MarkDestroy(GameObject& object);
  static void MarkDestroy(Component& component);
  static void FlushDestroyed();
  // OnDisable then OnDestroy over a subtree that is about to be deleted (scene unload).
  static void TearDown(GameObject& object);

  // Every live component of the persistent and active scenes, depth-first. The list is kept
  // between calls and walked again only after TreeChanged, so a frame in a large room that did not
  // change costs no tree walks; `out` is not copied again while it holds the current list.
  static void CollectLive(std::vector<Component*>& out);
  // Called by everything that changes what CollectLive returns or its order: objects created,
  // moved, (de)activated or deleted, components attached, enabled, disabled or deleted, scenes
  // switched.
  static void TreeChanged();
  static void RunStarts();
  static void RunRoutines(std::vector<Component*>& live);
  static void SetSceneRecursive(GameObject& o, Scene* scene);

 private:
  static void RefreshTree(GameObject& o, bool parentActive);
  static void Apply(Component& c, bool active);
  static void DisablePass(GameObject& o);
  static void DestroyPass(GameObject& o);
  static void CollectTree(GameObject& o, std::vector<Component*>& out);
  static void DetachAndDelete(GameObject& o);
};

}  // namespace eng
