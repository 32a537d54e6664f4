#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace eng {
namespace {
Quat Conjugate(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }
Vec3 SafeDiv(Vec3 a, Vec3 b) {
  auto d = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
  return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::LocalToWorld(Vec3 local) const {
  Vec3 p = localPosition + localRotation.Rotate(Vec3::Scale(local, localScale));
  const Transform* t = parent();
  return t ? t->LocalToWorld(p) : p;
}

Vec3 Transform::WorldToLocal(Vec3 world) const {
  const Transform* t = parent();
  Vec3 inParent = t ? t->WorldToLocal(world) : world;
  return SafeDiv(Conjugate(localRotation).Rotate(inParent - localPosition), localScale);
}

void Transform::SetPosition(Vec3 world) {
  const Transform* t = parent();
  localPosition = t ? t->WorldToLocal(world) : world;
}

Quat Transform::rotation() const {
  const Transform* t = parent();
  return t ? t->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat world) {
  const Transform* t = parent();
  localRotation = t ? Conjugate(t->rotation()) * world : world;
}

Vec3 Transform::lossyScale() const {
  const Transform* t = parent();
  return t ? Vec3::Scale(t->lossyScale(), localScale) : localScale;
}

}  // namespace eng
