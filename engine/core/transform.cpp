/*
 * Computes world values by recursing to the root, and turns world writes into local ones through
 * the setters, which notify the watcher. Nothing is cached, so a parent's change shows in its
 * children at their next read.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace eng {
namespace {
// Equals the inverse only for a unit quaternion.
Quat Conjugate(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }
Vec3 SafeDiv(Vec3 a, Vec3 b) {
  // An axis scaled to zero maps back to 0 instead of infinity or NaN.
  auto d = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
  return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
Transform::Watcher* g_watcher = nullptr;
}  // namespace

void Transform::SetWatcher(Watcher* w) { g_watcher = w; }

void Transform::TellWatcher() {
  if (g_watcher) g_watcher->TransformChanged(*this);
}

Transform::~Transform() {
  if (watched_ && g_watcher) g_watcher->TransformGone(*this);
}

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::LocalToWorld(Vec3 local) const {
  // Scale, rotate, then move: (1,0,0) with scale 2, a quarter turn from x to y and position
  // (5,0,0) becomes (5,2,0). WorldToLocal undoes these in reverse.
  Vec3 p = localPosition_ + localRotation_.Rotate(Vec3::Scale(local, localScale_));
  const Transform* t = parent();
  return t ? t->LocalToWorld(p) : p;
}

Vec3 Transform::WorldToLocal(Vec3 world) const {
  const Transform* t = parent();
  Vec3 inParent = t ? t->WorldToLocal(world) : world;
  return SafeDiv(Conjugate(localRotation_).Rotate(inParent - localPosition_), localScale_);
}

void Transform::SetPosition(Vec3 world) {
  const Transform* t = parent();
  SetLocalPosition(t ? t->WorldToLocal(world) : world);
}

Quat Transform::rotation() const {
  const Transform* t = parent();
  return t ? t->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat world) {
  const Transform* t = parent();
  // World is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(t ? Conjugate(t->rotation()) * world : world);
}

Vec3 Transform::lossyScale() const {
  const Transform* t = parent();
  return t ? Vec3::Scale(t->lossyScale(), localScale_) : localScale_;
}

}  // namespace eng
