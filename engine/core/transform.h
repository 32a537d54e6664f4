#pragma once
// Position, rotation and scale of a scene object relative to its parent. World values are
// derived through the parent chain on demand; only the local values are stored, and they change
// only through the setters below, so the engine can tell when a still object moved.
#include "engine/core/math.h"

namespace eng {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) {
    Changed();
    localPosition_ = p;
  }
  void SetLocalRotation(Quat q) {
    Changed();
    localRotation_ = q;
  }
  void SetLocalScale(Vec3 s) {
    Changed();
    localScale_ = s;
  }
  // For changing a value in place (`EditLocalPosition().x += 1`): the call counts as a change.
  Vec3& EditLocalPosition() {
    Changed();
    return localPosition_;
  }
  Vec3& EditLocalScale() {
    Changed();
    return localScale_;
  }

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 position() const { return LocalToWorld({0, 0, 0}); }
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(Quat world);
  // Rotation about z in degrees, local and world (the common case of this 2.5D game).
  float localAngleZ() const { return localRotation_.AngleZ(); }
  void SetLocalAngleZ(float degrees) { SetLocalRotation(Quat::EulerZ(degrees)); }
  Vec3 lossyScale() const;

  Vec3 LocalToWorld(Vec3 local) const;
  Vec3 WorldToLocal(Vec3 world) const;
  // A direction, without translation or scale.
  Vec3 TransformDirection(Vec3 local) const { return rotation().Rotate(local); }

  // Change watch, for engine caches that leave still objects alone (the 2D world's resting
  // colliders). A watched transform tells the one watcher, at once, when its local values or its
  // parent change and when it is destroyed; an unwatched one costs a flag test per change.
  class Watcher {
   public:
    virtual void TransformChanged(const Transform& t) = 0;
    virtual void TransformGone(const Transform& t) = 0;

   protected:
    ~Watcher() = default;
  };
  static void SetWatcher(Watcher* w);
  void SetWatched(bool on) { watched_ = on; }
  bool watched() const { return watched_; }
  // The parent changed (GameObject::SetParent).
  void ParentChanged() { Changed(); }

 private:
  void Changed() {
    if (watched_) TellWatcher();
  }
  void TellWatcher();

  GameObject& owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  bool watched_ = false;
};

}  // namespace eng
