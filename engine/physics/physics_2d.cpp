/*
 * Maps the public 2D overlap queries onto one world call that takes a probe kind, centre, size and
 * angle. Query covers the case of no world, and First reduces a list to one pointer or null.
 * Asking for the first hit shortens the list, not the search: the world still tests the candidates
 * before it picks the lowest id.
 */
#include "engine/physics/physics_2d.h"

#include "engine/physics/physics_world_2d.h"

namespace eng {
namespace {
using Probe = PhysicsWorld2D::Probe;

std::vector<Collider2D*> Query(Probe probe, Vec2 center, Vec2 size, float angle, LayerMask mask, bool firstOnly) {
  PhysicsWorld2D* w = PhysicsWorld2D::Instance();
  return w ? w->Overlap(probe, center, size, angle, mask, firstOnly) : std::vector<Collider2D*>{};
}
Collider2D* First(const std::vector<Collider2D*>& list) { return list.empty() ? nullptr : list.front(); }
}  // namespace

Vec2 Physics2D::gravity() { return PhysicsWorld2D::Gravity(); }
void Physics2D::SetGravity(Vec2 g) { PhysicsWorld2D::SetGravity(g); }

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
  return First(Query(Probe::Point, point, {}, 0, mask, true));
}
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, LayerMask mask) {
  return Query(Probe::Point, point, {}, 0, mask, false);
}
// The radius travels in size.x, and the world does not read size.y for a circle. A negative or NaN
// radius finds nothing; zero is accepted.
Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
  return First(Query(Probe::Circle, center, {radius, radius}, 0, mask, true));
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
  return Query(Probe::Circle, center, {radius, radius}, 0, mask, false);
}
// Takes full side lengths, which the world halves: size (2, 1) reaches 1 and 0.5 from the centre.
Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask) {
  return First(Query(Probe::Box, center, size, angle, mask, true));
}
std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask) {
  return Query(Probe::Box, center, size, angle, mask, false);
}

void Physics2D::SyncTransforms() {
  if (PhysicsWorld2D* w = PhysicsWorld2D::Instance()) w->Sync();
}

}  // namespace eng
