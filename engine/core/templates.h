#pragma once
// Named factories that build an object tree with its components and configured values.
#include <functional>
#include <string>

#include "engine/core/math.h"

namespace eng {

class GameObject;

class Templates {
 public:
  // The factory builds the tree under `parent` (null: a root of the active scene) and returns it.
  using Factory = std::function<GameObject*(GameObject* parent)>;
  static void Register(const std::string& name, Factory factory);
  static bool Exists(const std::string& name);
  // Builds the template inside a Construction scope, places it at the world position, then wakes
  // it. Unknown name: logs and returns null.
  static GameObject* Create(const std::string& name, Vec3 position, GameObject* parent = nullptr);
};

}  // namespace eng
