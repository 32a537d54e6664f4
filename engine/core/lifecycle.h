#pragma once
// Internal to engine/core: waking, enabling and destroying objects and components, and the
// iteration of live components by phase.
#include <cstdint>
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
  // OnDisable then OnDestroy over a subtree that is about to be deleted (scene unload). Nothing
  // in it is live afterwards, even what a hook of the subtree brought back to life on the way.
  static void TearDown(GameObject& object);

  // Every live component of the persistent and active scenes that may still need a per-frame
  // call, depth-first: quiet ones (started, out of every per-frame phase, never ran a routine)
  // are left out. The list is kept between calls and walked again only after TreeChanged, and the
  // walk skips subtrees that were quiet and have not changed since (MarkWalk), so a large room of
  // still things costs next to nothing; `out` is not copied again while it holds the current list.
  static void CollectLive(std::vector<Component*>& out);
  // Every live component, quiet ones too, by a fresh walk (for the rare whole-scene calls).
  static void CollectAllLive(std::vector<Component*>& out);
  // Something in `o` changed that the live list must see: it and its ancestors are walked again.
  static void MarkWalk(GameObject& o);
  // `c` started its first routine: it joins the routine pass, this frame too.
  static void JoinedRoutines(Component& c);
  // The per-frame phases. A phase's list is the live list, in the same order, without the
  // components that left the phase (Component::LeavePhase); Routines holds those that ever
  // started a routine.
  enum class Phase { FixedUpdate, Update, LateUpdate, BeforeRender, Routines, Count };
  static constexpr unsigned Bit(Phase p) { return 1u << static_cast<unsigned>(p); }
  static void CollectLive(std::vector<Component*>& out, Phase phase);
  // A component left a phase or joined the routine pass.
  static void PhasesChanged();
  static uint64_t TreeVersion();
  // Called by everything that changes what CollectLive returns or its order: objects created,
  // moved, (de)activated or deleted, components attached, enabled, disabled or deleted, scenes
  // switched.
  static void TreeChanged();
  static void RunStarts();
  // The routine pass over `live`, the full live list as collected before Update at tree version
  // `treeAtUpdate`.
  static void RunRoutines(const std::vector<Component*>& live, uint64_t treeAtUpdate);
  static void SetSceneRecursive(GameObject& o, Scene* scene);

 private:
  static void RefreshTree(GameObject& o, bool parentActive);
  static void Apply(Component& c, bool active);
  // OnDisable for a live component: it leaves every per-frame list and registry it joined.
  static void Disable(Component& c);
  static void DisablePass(GameObject& o);
  static void DestroyPass(GameObject& o);
  static bool CollectTree(GameObject& o, std::vector<Component*>& out);
  static void CollectEveryLive(GameObject& o, std::vector<Component*>& out);
  static bool Quiet(const Component& c);
  static void DetachAndDelete(GameObject& o);
  static void StepRoutines(Component& c);
  static void RebuildLive();
};

}  // namespace eng
