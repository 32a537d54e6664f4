#pragma once
// Position, rotation and scale of a scene object relative to its parent. World values are
// derived through the parent chain on demand; only the local values are stored.
#include "engine/core/math.h"

namespace eng {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition{};
  Quat localRotation{};
  Vec3 localScale{1, 1, 1};

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 position() const { return LocalToWorld({0, 0, 0}); }
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(Quat world);
  // Rotation about z in degrees, local and world (the common case of this 2.5D game).
  float localAngleZ() const { return localRotation.AngleZ(); }
  void SetLocalAngleZ(float degrees) { localRotation = Quat::EulerZ(degrees); }
  Vec3 lossyScale() const;

  Vec3 LocalToWorld(Vec3 local) const;
  Vec3 WorldToLocal(Vec3 world) const;
  // A direction, without translation or scale.
  Vec3 TransformDirection(Vec3 local) const { return rotation().Rotate(local); }

 private:
  GameObject& owner_;
};

}  // namespace eng
