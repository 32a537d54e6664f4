#pragma once
// A loaded scene: its number, name and root objects.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;

class Scene {
 public:
  Scene(int index, std::string name) : index_(index), name_(std::move(name)) {}
  ~Scene();
  int index() const { return index_; }
  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // An object by path from the root ("uiMenu/PlayButton") or, for a single name, the first
  // object of that name depth-first.
  GameObject* Find(std::string_view pathOrName) const;

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class Lifecycle;
  int index_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace eng
