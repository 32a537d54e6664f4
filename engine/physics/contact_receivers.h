#pragma once
// Internal to engine/physics: who hears a contact hook.
#include <functional>

namespace eng {

class Component;
class GameObject;

// Calls `hook` on each live component of `object`, in component order, if the object takes
// contact hooks now: active in its hierarchy, not destroyed, and in the active scene or among
// the surviving objects (so a scene being torn down hears nothing). Components that a hook
// disables or adds are skipped.
void ForEachContactReceiver(GameObject& object, const std::function<void(Component&)>& hook);

}  // namespace eng
