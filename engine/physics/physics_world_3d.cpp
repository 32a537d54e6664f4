/*
 * Runs the engine's 3D physics on Bullet: it mirrors enabled colliders and rigid bodies as Bullet
 * objects, steps them and reports contacts and query hits. A solid collider on an object with a
 * registered body becomes a child of that body's compound; other colliders get an object of their
 * own. Step first syncs component fields and transforms into Bullet, then simulates, writes
 * dynamic poses back and gathers contacts, whose events wait in `pending` until Deliver. Queries
 * share that sync, at most one per frame. The registry is keyed by object id, and adding or
 * removing is refused while Bullet is stepping.
 */
#include "engine/physics/physics_world_3d.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/contact_delivery.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace eng {

// One btCollisionObject in the world: a rigid body, or a collider standing on its own.
struct Host3D {
  // The object's user pointer leads back to this struct (see HostOf), so a Host3D must keep its
  // address for as long as `obj` is in the world.
  GameObject* go = nullptr;
  std::unique_ptr<btCollisionObject> obj;  // a btRigidBody for bodies
  ColliderHost3D* volume = nullptr;        // a standalone collider
  BodyHost3D* body = nullptr;              // the body itself, or the one a trigger rides with
  bool isBody = false;
  // The layer whose bit the broadphase group carries; the sync compares it with the object's layer
  // to notice a change.
  int layer = 0;
};

// The record of one registered collider. While attached it has either `part` or `volume` set, not
// both: Attach picks one and Detach clears it.
struct ColliderHost3D {
  Collider* c = nullptr;
  ObjectId id = 0;
  // Shape, trigger and material are copies of the component's values; the sync compares them with
  // the live ones to see what must be redone.
  ColliderShape shape;  // as last built
  bool trigger = false;
  PhysicsMaterial material;
  std::unique_ptr<btCollisionShape> btShape;
  BodyHost3D* part = nullptr;      // a solid piece of this body's compound
  std::unique_ptr<Host3D> volume;  // or a volume of its own
  // The object's pose when the volume was last placed, without the shape's centre offset. Parts
  // don't use it, as they move with their body.
  Vec3 placedPos{};
  Quat placedRot{};
};

// The record of one registered rigid body. Bullet's body origin is the centre of mass while the
// engine's is the object's origin, so poses are converted through `com` in both directions.
struct BodyHost3D {
  Rigidbody* rb = nullptr;
  ObjectId id = 0;
  Host3D host;
  std::unique_ptr<btCompoundShape> compound;
  // The index in this list is also the compound's child index, which is how ColliderAt turns a
  // Bullet hit into a collider. After a change here the compound has to be rebuilt before it is
  // used.
  std::vector<ColliderHost3D*> parts;  // compound children, in creation order
  Vec3 com{};                          // centre of mass from the object's origin, in its rotated frame
  // Field values the body was built with.
  float mass = 1;
  // A difference between these or `mass` and the component's fields makes SyncBody rebuild the
  // body.
  bool kinematic = false, detect = true;
  // What the world last wrote to (dynamic) or read from (kinematic) the object.
  Vec3 writtenLocalPos{};
  // Kept in local space, so a dynamic body under a parent that moved does not look as if the game
  // had moved it.
  Quat writtenLocalRot{};
  Vec3 syncedPos{};
  // World pose, compared for kinematic bodies: these follow their object, including when a parent
  // carries it.
  Quat syncedRot{};
  // The object's pose after the last two steps, for interpolation.
  Vec3 prevPos{}, curPos{};
  // Blended by Interpolate; Teleport sets both pairs to the same pose so that nothing is blended
  // across a jump.
  Quat prevRot{}, curRot{};
  Vec3 stepVelocity{};  // at the start of the step
  // The cast holds because Add(Rigidbody&) creates `obj` as a btRigidBody.
  btRigidBody* rigid() const { return static_cast<btRigidBody*>(host.obj.get()); }
};

namespace {
// Contact points within this distance count as touching (world units).
constexpr float kContactOffset = 0.01f;
// Keeps the ray's end point finite when the caller passes an infinite distance.
constexpr float kMaxRayLength = 1e6f;
// Bullet takes a mass of 0 to mean an immovable body, so a dynamic body's mass is kept above it.
constexpr float kMinMass = 1e-4f;

// Lives outside the world, so a value set while no world exists, or before one was released, is
// picked up by the next Impl.
Vec3 g_gravity{0, -9.81f, 0};
std::unique_ptr<PhysicsWorld3D> g_world;

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 V(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
Quat Q(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }

Quat Normalized(Quat q) {
  float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // A quaternion of almost no length has no direction to keep; the default one replaces it instead
  // of dividing by nearly zero.
  if (n < 1e-8f) return {};
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

// Blends the components linearly and normalizes the result, which is cheaper than a slerp and
// close to it for the small turn between two steps.
Quat Nlerp(Quat a, Quat b, float t) {
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping b when the dot product is negative makes the blend
  // take the shorter way round.
  if (dot < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Normalized({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

btTransform Pose(Vec3 pos, Quat rot) { return btTransform(Bt(rot), Bt(pos)); }

// One bit per layer, as LayerMask queries test it: layer 3 gives 8. A layer out of range counts as
// layer 0.
int GroupOf(int layer) { return static_cast<int>(1u << (layer >= 0 && layer < Layers::kCount ? layer : 0)); }

// A drag of d per second divides the velocity by (1 + d × step) each step; Bullet's damping
// multiplies it by (1 - damping) ^ step instead.
float BulletDamping(float drag) {
  if (drag <= 0) return 0;
  float dt = Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : 0.02f;
  // With a drag of 1 and a step of 0.02 s, perStep is 1 / 1.02 = 0.9804. Raised to the 50 steps of
  // a second that leaves 0.3715, so the damping is 0.6285, and Bullet's 0.3715 ^ 0.02 gives 0.9804
  // per step again.
  float perStep = 1.0f / (1.0f + drag * dt);
  return Clamp01(1.0f - std::pow(perStep, 1.0f / dt));
}

float Combine(float a, float b, int mode) {
  switch (static_cast<PhysicsCombine>(mode)) {
    case PhysicsCombine::Minimum:
      return std::min(a, b);
    case PhysicsCombine::Multiply:
      return a * b;
    case PhysicsCombine::Maximum:
      return std::max(a, b);
    case PhysicsCombine::Average:
      break;
  }
  // Reached for Average and for a mode value that matches no case.
  return (a + b) * 0.5f;
}
// Packs both combine modes into one int, friction in the low four bits and bounce in the next
// four: friction mode 2 with bounce mode 1 gives 2 | 16 = 18. FrictionMode and BounceMode unpack
// it.
int CombineBits(const PhysicsMaterial& m) {
  return static_cast<int>(m.frictionCombine) | (static_cast<int>(m.bounceCombine) << 4);
}
// Bullet's user index 2 starts at -1, so a negative value means that no material was applied and
// counts as mode 0.
int FrictionMode(const btCollisionObject* o) { return o->getUserIndex2() < 0 ? 0 : (o->getUserIndex2() & 15); }
int BounceMode(const btCollisionObject* o) { return o->getUserIndex2() < 0 ? 0 : ((o->getUserIndex2() >> 4) & 15); }
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
  // When the two materials ask for different modes, the one with the higher enum value wins.
  // Frictions of 0.4 and 0.8 give 0.6 with Average, 0.32 with Multiply.
  float f = Combine(float(a->getFriction()), float(b->getFriction()), std::max(FrictionMode(a), FrictionMode(b)));
  return Clamp(f, 0, 10);
}
btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return Combine(float(a->getRestitution()), float(b->getRestitution()), std::max(BounceMode(a), BounceMode(b)));
}

// Bullet has no field for the combine modes, so they travel in user index 2, where the combine
// callbacks read them.
void ApplyMaterial(btCollisionObject& o, const PhysicsMaterial& m) {
  o.setFriction(m.friction);
  o.setRestitution(m.bounciness);
  o.setUserIndex2(CombineBits(m));
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
  if (s.kind == ColliderShape::Kind::Sphere) return std::make_unique<btSphereShape>(s.radius);
  auto box = std::make_unique<btBoxShape>(Bt(s.halfExtents));
  // Bullet keeps the margin inside the box; thin boxes need a thinner one.
  float smallest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
  // A smallest half extent of 0.05 gets a margin of 0.01; at 0.2 the rule would give 0.04.
  if (smallest < 0.2f) box->setMargin(std::max(0.0f, smallest * 0.2f));
  return box;
}

// Used as the weight of a part in its body's centre of mass. 4.18879 is 4π/3, so a sphere of
// radius 1 weighs 4.18879 and a box with half extents of 0.5 weighs 1.
float Volume(const ColliderShape& s) {
  if (s.kind == ColliderShape::Kind::Sphere) return 4.18879f * s.radius * s.radius * s.radius;
  return 8 * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
}

Host3D* HostOf(const btCollisionObject* o) { return o ? static_cast<Host3D*>(o->getUserPointer()) : nullptr; }

// The collider of a host that a contact or hit reports; `index` is the compound child.
ColliderHost3D* ColliderAt(Host3D* h, int index) {
  // Null means that no collider can be named; callers then drop the hit or contact.
  if (!h) return nullptr;
  if (h->volume) return h->volume;
  if (!h->body) return nullptr;
  auto& parts = h->body->parts;
  if (index >= 0 && index < static_cast<int>(parts.size())) return parts[index];
  // Without a usable child index a lone part is still unambiguous; with several parts there is no
  // telling which one was hit.
  return parts.size() == 1 ? parts[0] : nullptr;
}

// Shared by the queries: leaves out objects already destroyed but still registered, and triggers
// when the caller asked for that. Body parts are solid, so only a volume can be a trigger.
bool Skipped(const Host3D* h, QueryTriggers triggers) {
  if (!h || h->go->isDestroyed()) return true;
  return triggers == QueryTriggers::Ignore && h->volume && h->volume->trigger;
}

// Which pairs the broadphase keeps. Layers decide nothing here: every layer meets every layer.
// Two bodiless colliders never meet; two non-dynamic solids (static or kinematic) never meet;
// a trigger meets anything that moves with a body or is one.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // Both sides must accept each other. The masks in use are -1 (everything) and 0, the latter
    // for a body with detectCollisions off, which therefore meets nothing.
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
        (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
      return false;
    Host3D* a = HostOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    Host3D* b = HostOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return true;
    // Keeps a body apart from the triggers on its own object, and colliders of one object apart
    // from each other.
    if (a->go == b->go) return false;
    if (!a->body && !b->body) return false;
    bool triggerA = a->volume && a->volume->trigger, triggerB = b->volume && b->volume->trigger;
    // A kinematic body is not dynamic here, so two kinematic bodies pair up only if a trigger is
    // involved.
    bool dynamicA = a->isBody && !a->body->kinematic, dynamicB = b->isBody && !b->body->kinematic;
    return triggerA || triggerB || dynamicA || dynamicB;
  }
};
// The 3D side of DeliverContact: it names the collider and collision types, builds the Collision
// handed to the hooks and picks the hook for each phase.
struct Traits3D {
  using ColliderType = Collider;
  using CollisionType = Collision;
  static Collision Make(Collider& other, Collider& own, const ContactData& d) {
    return {other, own, d.point, d.normal, d.relativeVelocity};
  }
  static void Trigger(Component& c, ContactPhase phase, Collider& other) {
    if (phase == ContactPhase::Enter)
      c.OnTriggerEnter(other);
    else if (phase == ContactPhase::Stay)
      c.OnTriggerStay(other);
    else
      c.OnTriggerExit(other);
  }
  static void Contact(Component& c, ContactPhase phase, const Collision& col) {
    if (phase == ContactPhase::Enter)
      c.OnCollisionEnter(col);
    else if (phase == ContactPhase::Stay)
      c.OnCollisionStay(col);
    else
      c.OnCollisionExit(col);
  }
};
}  // namespace

// Owns all Bullet state and the registry. Members are destroyed in reverse order of declaration,
// and the world holds pointers to the configuration, dispatcher, broadphase and solver, so these
// must stay declared above it.
struct PhysicsWorld3D::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PairFilter filter;
  // Declared before the world: it is torn down first, while its objects still exist.
  std::map<ObjectId, std::unique_ptr<ColliderHost3D>> colliders;
  std::map<ObjectId, std::unique_ptr<BodyHost3D>> bodies;
  // The source of truth for ignored pairs. Bullet's per-object lists are derived from it by
  // ApplyIgnores whenever an object is added again or a pair changes.
  std::set<std::pair<ObjectId, ObjectId>> ignores;  // collider ids, lower first
  ContactTracker tracker;
  std::vector<ContactEvent> pending;  // events of the last step, not yet delivered
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // True only during stepSimulation. Add and Remove refuse to work then, because they would change
  // Bullet's object lists while it walks them.
  bool stepping = false;

  Impl() {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(Bt(g_gravity));
    // These two callbacks are global to Bullet, not per world.
    gCalculateCombinedFrictionCallback = &CombinedFriction;
    gCalculateCombinedRestitutionCallback = &CombinedRestitution;
  }

  // --- ignored pairs ---------------------------------------------------------------------

  Host3D* HostOfCollider(ObjectId id) {
    auto it = colliders.find(id);
    if (it == colliders.end()) return nullptr;
    ColliderHost3D* c = it->second.get();
    // A part is represented by its body's host, other colliders by their own volume. The result is
    // null for a collider that is detached at the moment.
    return c->part ? &c->part->host : c->volume.get();
  }
  std::vector<ObjectId> CollidersOf(const Host3D& h) const {
    std::vector<ObjectId> ids;
    if (h.volume) ids.push_back(h.volume->id);
    // A trigger that rides with a body has `body` set as well, but stands only for itself; hence
    // the test of isBody.
    if (h.isBody)
      for (auto* p : h.body->parts) ids.push_back(p->id);
    return ids;
  }
  // Translates ignored collider pairs into hosts. Bullet ignores whole objects, so a pair that
  // names one part of a compound covers the entire body.
  std::vector<Host3D*> IgnorePartners(const Host3D& h) {
    std::vector<Host3D*> out;
    for (ObjectId id : CollidersOf(h))
      for (auto& [a, b] : ignores) {
        if (a != id && b != id) continue;
        Host3D* p = HostOfCollider(a == id ? b : a);
        // Two parts of one body share a host and need no entry, and several pairs between the same
        // two hosts yield a single one.
        if (p && p != &h && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
      }
    return out;
  }
  static bool Lists(btCollisionObject& o, const btCollisionObject* other) {
    for (int i = 0; i < o.getNumObjectsWithoutCollision(); ++i)
      if (o.getObjectWithoutCollision(i) == other) return true;
    return false;
  }
  static void ClearIgnoreList(btCollisionObject& o) {
    while (o.getNumObjectsWithoutCollision() > 0) o.setIgnoreCollisionCheck(o.getObjectWithoutCollision(0), false);
  }
  // Bullet appends without looking for duplicates and removes one entry per call, so this repeats
  // until none is left.
  static void Unlist(btCollisionObject& o, const btCollisionObject* other) {
    while (Lists(o, other)) o.setIgnoreCollisionCheck(other, false);
  }
  // Makes the host's ignore list match the registry and drops contacts that it now ignores.
  void ApplyIgnores(Host3D& h) {
    btCollisionObject& o = *h.obj;
    // Clears only this host's own list. When a pair is dropped from the registry, the partner's
    // list has to be rebuilt by a call of its own.
    ClearIgnoreList(o);
    for (Host3D* p : IgnorePartners(h)) {
      o.setIgnoreCollisionCheck(p->obj.get(), true);
      // The partner's list isn't cleared here, so it is checked first to avoid a second entry.
      if (!Lists(*p->obj, &o)) p->obj->setIgnoreCollisionCheck(&o, true);
    }
    // Frees the cached collision data of this object's pairs, contacts included. Pairs that may
    // still collide get new data at the next collision pass.
    if (o.getBroadphaseHandle())
      broadphase.getOverlappingPairCache()->cleanProxyFromPairs(o.getBroadphaseHandle(), &dispatcher);
  }
  // The host's object is about to go: no list may keep its address.
  void UnlinkIgnores(Host3D& h) {
    // Partners are found through `ignores`, so this must run before the pairs of this host are
    // erased there.
    for (Host3D* p : IgnorePartners(h)) Unlist(*p->obj, h.obj.get());
    ClearIgnoreList(*h.obj);
  }

  // --- placing colliders -----------------------------------------------------------------

  BodyHost3D* BodyOn(GameObject& go) {
    // Only a body on the same object counts, and only while it is registered; a Rigidbody without
    // host_ leaves its colliders static.
    Rigidbody* rb = go.GetComponent<Rigidbody>();
    return rb && rb->host_ ? rb->host_ : nullptr;
  }

  // Puts a detached collider into the world, as a part or as a volume. With `rebuild` false a new
  // part is merely listed, and the caller must call RebuildBody once all parts are in.
  void Attach(ColliderHost3D& c, bool rebuild = true) {
    Collider& col = *c.c;
    GameObject& go = col.gameObject();
    c.trigger = col.isTrigger;
    c.material = col.material;
    BodyHost3D* body = BodyOn(go);
    if (body && !c.trigger) {
      c.part = body;
      auto& parts = body->parts;
      // Sorted by id, which keeps the child order, and with it the part that supplies the
      // material, independent of the order of attaching.
      parts.insert(std::upper_bound(parts.begin(), parts.end(), &c, [](auto* x, auto* y) { return x->id < y->id; }),
                   &c);
      if (rebuild) RebuildBody(*body);
      return;
    }
    Transform& t = go.transform();
    c.shape = col.WorldShape(t.lossyScale());
    c.btShape = MakeShape(c.shape);
    auto h = std::make_unique<Host3D>();
    h->go = &go;
    h->volume = &c;
    h->body = body;
    h->layer = go.layer;
    h->obj = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *h->obj;
    // The broadphase may run PairFilter as soon as the object is added, and the filter reads the
    // host through this pointer, so the host is filled in first. Moving the unique_ptr later does
    // not change the address.
    o.setUserPointer(h.get());
    o.setCollisionShape(c.btShape.get());
    // A volume that rides with a body is kinematic because SyncCollider moves it along; without a
    // body it is static.
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Bullet skips a pair when both objects are inactive, so a riding trigger that fell asleep
    // would miss sleeping bodies.
    if (body) o.setActivationState(DISABLE_DEACTIVATION);
    ApplyMaterial(o, c.material);
    c.placedPos = t.position();
    c.placedRot = Normalized(t.rotation());
    // The shape's centre turns with the object: a centre of (1, 0, 0) on an object at (5, 0, 0)
    // turned by 180 degrees about z ends up at (4, 0, 0).
    o.setWorldTransform(Pose(c.placedPos + c.placedRot.Rotate(c.shape.center), c.placedRot));
    c.volume = std::move(h);
    // The group carries the layer bit for queries; the mask of -1 accepts every layer.
    world.addCollisionObject(&o, GroupOf(go.layer), -1);
    ApplyIgnores(*c.volume);
  }

  // Takes the collider out of its host; contacts and ignores stay registered.
  void Detach(ColliderHost3D& c, bool rebuild = true) {
    if (BodyHost3D* body = c.part) {
      auto& parts = body->parts;
      parts.erase(std::remove(parts.begin(), parts.end(), &c), parts.end());
      c.part = nullptr;
      // With `rebuild` false the compound still points at the shape freed below, so the caller
      // must rebuild or discard the body before Bullet uses it again.
      if (rebuild) RebuildBody(*body);
    } else if (c.volume) {
      // The order matters: first no list may name the object, then the world lets go of it, then
      // it is freed.
      UnlinkIgnores(*c.volume);
      world.removeCollisionObject(c.volume->obj.get());
      c.volume.reset();
    }
    // Freed last, after the rebuilt compound or the removed volume has stopped using it.
    c.btShape.reset();
  }

  // --- bodies ----------------------------------------------------------------------------

  void ApplyBodyParams(BodyHost3D& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.rigid();
    body.setDamping(BulletDamping(rb.drag), BulletDamping(rb.angularDrag));
    // Gravity is set per body so that useGravity can differ between bodies; RebuildBody turns off
    // Bullet's world-wide setting for them.
    body.setGravity(rb.useGravity && !b.kinematic ? Bt(g_gravity) : btVector3(0, 0, 0));
    unsigned k = rb.constraints;
    auto free = [k](unsigned bit) { return (k & bit) ? 0.0f : 1.0f; };
    body.setLinearFactor({free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                          free(RigidbodyConstraints::FreezePositionZ)});
    body.setAngularFactor({free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                           free(RigidbodyConstraints::FreezeRotationZ)});
    // Bullet's factors only scale what the step adds: a body already moving along an axis frozen
    // now would go on moving, so that part of its velocity goes.
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
  }

  // Rebuilds the body's compound, mass and flags from its fields and parts, and puts it at its
  // object's pose. Velocities are kept.
  void RebuildBody(BodyHost3D& b) {
    btRigidBody& body = *b.rigid();
    // Mass, flags, group and mask are changed outside the world, because Bullet sorts a body by
    // them when it is added. A body fresh from Add is not in the world yet.
    if (body.isInWorld()) world.removeRigidBody(&body);
    Rigidbody& rb = *b.rb;
    GameObject& go = rb.gameObject();
    Transform& t = go.transform();
    Vec3 scale = t.lossyScale();
    b.mass = std::max(rb.mass, kMinMass);
    b.kinematic = rb.isKinematic;
    b.detect = rb.detectCollisions;

    // Holds the replaced child shapes until the end of the function, since the old compound refers
    // to them until it is replaced.
    std::vector<std::unique_ptr<btCollisionShape>> old;
    float total = 0;
    Vec3 weighted{};
    for (ColliderHost3D* p : b.parts) {
      old.push_back(std::move(p->btShape));
      p->shape = p->c->WorldShape(scale);
      // A part counts as solid even if isTrigger was just switched on. SyncCollider then still
      // sees the difference and moves the collider into a volume of its own.
      p->trigger = false;
      p->material = p->c->material;
      p->btShape = MakeShape(p->shape);
      float v = Volume(p->shape);
      total += v;
      weighted += p->shape.center * v;
    }
    b.com = {};
    if (total > 1e-9f) {
      // Centres weighted by volume: a part of volume 1 at x = 0 and one of volume 3 at x = 4 put
      // the centre of mass at x = 3.
      b.com = weighted / total;
    } else if (!b.parts.empty()) {
      // Parts without volume, such as flat boxes, can't be weighted, so their centres are
      // averaged. A body without parts keeps its origin.
      for (ColliderHost3D* p : b.parts) b.com += p->shape.center;
      b.com = b.com / static_cast<float>(b.parts.size());
    }
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.parts.size()));
    for (ColliderHost3D* p : b.parts) {
      btTransform local;
      local.setIdentity();
      // Child positions are relative to the centre of mass, and children are added in the order of
      // `parts` so that the indices agree.
      local.setOrigin(Bt(p->shape.center - b.com));
      compound->addChildShape(local, p->btShape.get());
    }
    // The body must point at the new compound before the assignment below frees the old one.
    body.setCollisionShape(compound.get());
    b.compound = std::move(compound);
    ApplyMaterial(body, b.parts.empty() ? PhysicsMaterial{} : b.parts.front()->material);

    // Both flags are cleared because Bullet also marks a body static when its mass is set to 0, as
    // happens for kinematic ones.
    int flags =
        body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) {
      body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setMassProps(0, btVector3(0, 0, 0));
      body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      body.setCollisionFlags(flags);
      btVector3 inertia(0, 0, 0);
      // A single part sits exactly on the centre of mass, so its own inertia is right for the
      // body; several parts use the compound's estimate.
      if (b.parts.size() == 1)
        b.parts[0]->btShape->calculateLocalInertia(b.mass, inertia);
      else if (!b.parts.empty())
        b.compound->calculateLocalInertia(b.mass, inertia);
      else
        inertia = btVector3(1, 1, 1) * (0.1f * b.mass);
      body.setMassProps(b.mass, inertia);
      // It has to be forced: Bullet's plain setter does not leave DISABLE_DEACTIVATION, so a body
      // that was kinematic could not sleep again.
      body.forceActivationState(ACTIVE_TAG);
      body.setDeactivationTime(0);
    }
    body.updateInertiaTensor();
    // Otherwise adding the body to the world would overwrite its gravity with the world's, and
    // useGravity would have no effect.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    ApplyBodyParams(b);
    // Placed before it enters the world, so the broadphase starts with the right bounds; Teleport
    // skips its own bounds update in that case.
    Teleport(b, t.position(), Normalized(t.rotation()));
    b.host.layer = go.layer;
    // With detectCollisions off the mask is 0: the body still moves, but pairs with nothing and is
    // left out of queries.
    world.addRigidBody(&body, GroupOf(go.layer), b.detect ? -1 : 0);
    ApplyIgnores(b.host);
  }

  // Puts the body where its object is, without sweeping through what lies between.
  void Teleport(BodyHost3D& b, Vec3 pos, Quat rot) {
    btRigidBody& body = *b.rigid();
    btTransform pose = Pose(pos + rot.Rotate(b.com), rot);
    body.setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the difference between these two transforms;
    // setting both keeps the jump from counting as motion.
    body.setInterpolationWorldTransform(pose);
    if (body.isInWorld()) world.updateSingleAabb(&body);
    Transform& t = b.rb->gameObject().transform();
    // Recorded so that the next sync does not take this pose for another move by the game.
    b.writtenLocalPos = t.localPosition();
    b.writtenLocalRot = t.localRotation();
    b.syncedPos = pos;
    b.syncedRot = rot;
    b.prevPos = b.curPos = pos;
    b.prevRot = b.curRot = rot;
  }

  // The object's pose that the body holds now.
  void BodyPose(const BodyHost3D& b, Vec3& pos, Quat& rot) const {
    const btTransform& x = b.rigid()->getWorldTransform();
    rot = Normalized(Q(x.getRotation()));
    // Undoes the offset added in Teleport: with no rotation, a Bullet origin at x = 3 and a centre
    // of mass at x = 1 put the object at x = 2.
    pos = V(x.getOrigin()) - rot.Rotate(b.com);
  }

  void WriteBack(BodyHost3D& b, Vec3 pos, Quat rot) {
    Transform& t = b.rb->gameObject().transform();
    t.SetPosition(pos);
    t.SetRotation(rot);
    // Read back instead of computed, so the later exact comparison holds despite the rounding in
    // the conversion from world to local space.
    b.writtenLocalPos = t.localPosition();
    b.writtenLocalRot = t.localRotation();
  }

  // --- sync ------------------------------------------------------------------------------

  void SyncBody(BodyHost3D& b) {
    Rigidbody& rb = *b.rb;
    GameObject& go = rb.gameObject();
    Transform& t = go.transform();
    bool rebuild =
        std::max(rb.mass, kMinMass) != b.mass || rb.isKinematic != b.kinematic || rb.detectCollisions != b.detect;
    if (!rebuild && !b.parts.empty()) {
      Vec3 scale = t.lossyScale();
      for (ColliderHost3D* p : b.parts)
        if (p->c->WorldShape(scale) != p->shape) rebuild = true;
    }
    if (rebuild) {
      RebuildBody(b);
    } else {
      ApplyBodyParams(b);
      // A body takes the material of its first collider.
      if (!b.parts.empty() && b.parts.front()->c->material != b.parts.front()->material) {
        ColliderHost3D& first = *b.parts.front();
        first.material = first.c->material;
        ApplyMaterial(*b.rigid(), first.material);
      }
      if (b.kinematic) {
        Vec3 pos = t.position();
        Quat rot = Normalized(t.rotation());
        // A kinematic body follows its object, so a moved parent counts here as well.
        if (pos != b.syncedPos || rot != b.syncedRot) Teleport(b, pos, rot);
      } else if (t.localPosition() != b.writtenLocalPos || t.localRotation() != b.writtenLocalRot) {
        // Only a changed local pose counts as a move by the game; a moved parent alone does not
        // teleport a dynamic body.
        Teleport(b, t.position(), Normalized(t.rotation()));
        // A sleeping body moved into mid-air would otherwise stay there.
        b.rigid()->activate(true);
      }
    }
    if (go.layer != b.host.layer) {
      b.host.layer = go.layer;
      // Changing the group in place is enough: layers decide no pairs, only which query masks find
      // the body.
      if (auto* proxy = b.rigid()->getBroadphaseHandle()) proxy->m_collisionFilterGroup = GroupOf(go.layer);
    }
    // Taken before the solver changes it, so contacts report the speed of the impact and not what
    // is left after it.
    b.stepVelocity = V(b.rigid()->getLinearVelocity());
  }

  void SyncCollider(ColliderHost3D& c) {
    Collider& col = *c.c;
    if (col.isTrigger != c.trigger) {
      // Turning isTrigger on or off can move the collider between its body's compound and a volume
      // of its own, so it is hosted anew.
      Detach(c);
      Attach(c);
      return;
    }
    if (c.part) {
      // Shape and material of body parts are synced with their body.
      return;
    }
    GameObject& go = col.gameObject();
    Transform& t = go.transform();
    btCollisionObject& o = *c.volume->obj;
    ColliderShape shape = col.WorldShape(t.lossyScale());
    bool moved = false;
    if (shape != c.shape) {
      // Keeps the old shape alive until the object uses the new one and the pair data computed
      // from the old one is dropped.
      auto old = std::move(c.btShape);
      c.shape = shape;
      c.btShape = MakeShape(shape);
      o.setCollisionShape(c.btShape.get());
      broadphase.getOverlappingPairCache()->cleanProxyFromPairs(o.getBroadphaseHandle(), &dispatcher);
      moved = true;
    }
    if (col.material != c.material) {
      c.material = col.material;
      ApplyMaterial(o, c.material);
    }
    Vec3 pos = t.position();
    Quat rot = Normalized(t.rotation());
    if (moved || pos != c.placedPos || rot != c.placedRot) {
      c.placedPos = pos;
      c.placedRot = rot;
      o.setWorldTransform(Pose(pos + rot.Rotate(c.shape.center), rot));
      // Updates the bounds at once, so that queries before the next step find the object in its
      // new place.
      world.updateSingleAabb(&o);
    }
    if (go.layer != c.volume->layer) {
      c.volume->layer = go.layer;
      o.getBroadphaseHandle()->m_collisionFilterGroup = GroupOf(go.layer);
    }
  }

  // Frame (Time::frameCount) of the last sync; queries sync at most once a frame.
  int64_t syncedFrame = -1;

  // The one place where component changes reach Bullet. Bodies bring their parts up to date;
  // SyncCollider deals with volumes and with parts that turned into triggers.
  void SyncAll() {
    syncedFrame = Time::frameCount;
    for (auto& [id, b] : bodies) SyncBody(*b);
    // Index by id: re-hosting a collider does not change the map, but keep the loop robust.
    std::vector<ObjectId> ids;
    ids.reserve(colliders.size());
    for (auto& [id, c] : colliders) ids.push_back(id);
    for (ObjectId id : ids) {
      auto it = colliders.find(id);
      if (it != colliders.end()) SyncCollider(*it->second);
    }
  }

  // Queries see the poses of their frame: the first query of a frame (or the step) brings the
  // world up to date, later ones in the same frame reuse it. Syncing per query made a frame's
  // cost grow with the square of the number of animals (each one queries the floor).
  void SyncForQuery() {
    if (syncedFrame != Time::frameCount) SyncAll();
  }

  // A riding trigger reports its body's velocity; a static collider reports zero.
  Vec3 StepVelocity(const Host3D* h) const { return h && h->body ? h->body->stepVelocity : Vec3{}; }

  // Each manifold reports at most one touch, at its deepest point. Distances of 0.02, 0.005 and
  // -0.01 select the last; if all exceed kContactOffset, the pair counts as apart.
  void CollectContacts() {
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      int best = -1;
      float bestDistance = kContactOffset;
      for (int j = 0; j < m->getNumContacts(); ++j) {
        float d = float(m->getContactPoint(j).getDistance());
        if (d <= bestDistance) {
          bestDistance = d;
          best = j;
        }
      }
      if (best < 0) continue;
      const btManifoldPoint& p = m->getContactPoint(best);
      Host3D* h0 = HostOf(m->getBody0());
      Host3D* h1 = HostOf(m->getBody1());
      ColliderHost3D* c0 = ColliderAt(h0, p.m_index0);
      ColliderHost3D* c1 = ColliderAt(h1, p.m_index1);
      if (!c0 || !c1) continue;
      ContactData d;
      d.point = (V(p.getPositionWorldOnA()) + V(p.getPositionWorldOnB())) * 0.5f;
      d.normal = V(p.m_normalWorldOnB);  // from body 1 towards body 0
      // Velocity of body 1 as seen from body 0: if body 0 falls at 5 onto a static floor, this is
      // 5 upwards, along the normal.
      d.relativeVelocity = StepVelocity(h1) - StepVelocity(h0);
      tracker.Touch(c0->id, c1->id, c0->trigger || c1->trigger, d);
    }
  }

  void DeliverEvent(const ContactEvent& e) { DeliverContact<Traits3D>(e, tracker); }
};

// --- world lifetime ---------------------------------------------------------------------

PhysicsWorld3D::PhysicsWorld3D() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld3D::~PhysicsWorld3D() {
  // Objects still registered (a process ending without Engine::Shutdown) go with the world.
  // Their components may already be gone, so only Bullet's side is touched here.
  auto& w = impl_->world;
  // Goes backwards because each removal shortens the array.
  for (int i = w.getNumCollisionObjects() - 1; i >= 0; --i) w.removeCollisionObject(w.getCollisionObjectArray()[i]);
}

PhysicsWorld3D* PhysicsWorld3D::Instance() { return g_world.get(); }

PhysicsWorld3D& PhysicsWorld3D::Ensure() {
  if (!g_world) {
    PhysicsSystem::EnsureInstalled();
    g_world.reset(new PhysicsWorld3D());
  }
  return *g_world;
}

// A hook may disable the last collider while Deliver or Remove is still using the world, so it
// stays until delivery is over.
void PhysicsWorld3D::ReleaseIfEmpty() {
  if (g_world && g_world->empty() && !PhysicsSystem::Delivering()) g_world.reset();
}

bool PhysicsWorld3D::empty() const { return impl_->colliders.empty() && impl_->bodies.empty(); }

Vec3 PhysicsWorld3D::Gravity() { return g_gravity; }

void PhysicsWorld3D::SetGravity(Vec3 g) {
  g_gravity = g;
  if (!g_world) return;
  Impl& m = *g_world->impl_;
  m.world.setGravity(Bt(g));
  for (auto& [id, b] : m.bodies) {
    m.ApplyBodyParams(*b);
    // Bullet leaves sleeping bodies alone, so they are woken to feel the new gravity.
    b->rigid()->activate(true);
  }
}

// --- registration -----------------------------------------------------------------------

void PhysicsWorld3D::Add(Collider& c) {
  Impl& m = *impl_;
  if (PhysicsSystem::RefuseWhileStepping(m.stepping, "a collider was enabled")) return;
  // Adding a registered collider again changes nothing.
  if (c.host_) return;
  auto rec = std::make_unique<ColliderHost3D>();
  rec->c = &c;
  rec->id = c.id();
  // A borrowed pointer: the map owns the record, and Remove clears this one before erasing it.
  c.host_ = rec.get();
  ColliderHost3D& r = *rec;
  m.colliders.emplace(c.id(), std::move(rec));
  m.Attach(r);
}

void PhysicsWorld3D::Remove(Collider& c) {
  Impl& m = *impl_;
  if (!c.host_) return;
  if (PhysicsSystem::RefuseWhileStepping(m.stepping, "a collider was disabled")) return;
  ColliderHost3D& r = *c.host_;
  std::vector<ContactEvent> exits;
  // Collects the exit events of the collider's contacts now, while its id is still known; they are
  // delivered at the end.
  m.tracker.Forget(r.id, exits);
  // Partners that ignored this collider get their lists rebuilt without it.
  std::vector<ObjectId> partners;
  for (auto it = m.ignores.begin(); it != m.ignores.end();) {
    if (it->first == r.id || it->second == r.id) {
      partners.push_back(it->first == r.id ? it->second : it->first);
      it = m.ignores.erase(it);
    } else {
      ++it;
    }
  }
  // The pairs are already gone from `ignores`, so UnlinkIgnores inside Detach can't find these
  // partners. Their lists must drop the address here, before the object is freed.
  if (r.volume) {
    Host3D& h = *r.volume;
    for (ObjectId p : partners)
      if (Host3D* ph = m.HostOfCollider(p)) Impl::Unlist(*ph->obj, h.obj.get());
  }
  m.Detach(r);
  for (ObjectId p : partners)
    if (Host3D* ph = m.HostOfCollider(p)) m.ApplyIgnores(*ph);
  c.host_ = nullptr;
  m.colliders.erase(c.id());

  // The hooks run last, when the registry is consistent again, because they may add or remove
  // colliders themselves.
  PhysicsSystem::DeliveryScope scope;
  for (const ContactEvent& e : exits) m.DeliverEvent(e);
}

void PhysicsWorld3D::Add(Rigidbody& rb) {
  Impl& m = *impl_;
  if (PhysicsSystem::RefuseWhileStepping(m.stepping, "a rigid body was enabled")) return;
  if (rb.host_) return;
  auto rec = std::make_unique<BodyHost3D>();
  BodyHost3D& b = *rec;
  b.rb = &rb;
  b.id = rb.id();
  b.host.go = &rb.gameObject();
  b.host.isBody = true;
  b.host.body = &b;
  // Mass 1 and no shape are placeholders; RebuildBody sets the real values before the body enters
  // the world.
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, nullptr);
  b.host.obj = std::make_unique<btRigidBody>(info);
  b.host.obj->setUserPointer(&b.host);
  b.rigid()->setSleepingThresholds(0.1f, 0.1f);
  // Must be set before the colliders are attached: BodyOn looks at host_ to decide whether a
  // collider has a body.
  rb.host_ = &b;
  m.bodies.emplace(rb.id(), std::move(rec));

  // Colliders already on the object move into the body (solids) or ride with it (triggers).
  std::vector<ColliderHost3D*> mine;
  for (auto& [id, c] : m.colliders)
    if (&c->c->gameObject() == b.host.go) mine.push_back(c.get());
  for (ColliderHost3D* c : mine) m.Detach(*c);
  // No rebuild per collider; the single RebuildBody below takes in all parts at once.
  for (ColliderHost3D* c : mine) m.Attach(*c, false);
  m.RebuildBody(b);
  // Restores what Remove saved, so a body that is disabled and enabled again keeps its motion.
  b.rigid()->setLinearVelocity(Bt(rb.velocity_));
  b.rigid()->setAngularVelocity(Bt(rb.angularVelocity_));
}

void PhysicsWorld3D::Remove(Rigidbody& rb) {
  Impl& m = *impl_;
  if (!rb.host_) return;
  if (PhysicsSystem::RefuseWhileStepping(m.stepping, "a rigid body was disabled")) return;
  BodyHost3D& b = *rb.host_;
  rb.velocity_ = V(b.rigid()->getLinearVelocity());
  rb.angularVelocity_ = V(b.rigid()->getAngularVelocity());
  // A copy, because Detach edits b.parts. Triggers that ride with the body are added to it, as
  // their volumes point at this record.
  std::vector<ColliderHost3D*> mine = b.parts;
  for (auto& [id, c] : m.colliders)
    if (c->volume && c->volume->body == &b) mine.push_back(c.get());
  m.UnlinkIgnores(b.host);
  if (b.rigid()->isInWorld()) m.world.removeRigidBody(b.rigid());
  for (ColliderHost3D* c : mine) m.Detach(*c, false);
  // Cleared before the colliders are attached again, so BodyOn finds no body and they become
  // static.
  rb.host_ = nullptr;
  m.bodies.erase(rb.id());
  // Its colliders stay in the world as static volumes.
  for (ColliderHost3D* c : mine) m.Attach(*c);
}

// --- stepping ---------------------------------------------------------------------------

void PhysicsWorld3D::Sync() { impl_->SyncAll(); }

void PhysicsWorld3D::Step(float dt) {
  Impl& m = *impl_;
  m.SyncAll();
  m.stepping = true;
  // With 0 substeps Bullet advances once by exactly dt; the caller is in charge of the fixed step.
  m.world.stepSimulation(dt, 0);
  m.stepping = false;
  for (auto& [id, b] : m.bodies) {
    // Kinematic bodies take their pose from the object, so nothing is written back.
    if (b->kinematic) continue;
    Vec3 pos;
    Quat rot;
    m.BodyPose(*b, pos, rot);
    b->prevPos = b->curPos;
    b->prevRot = b->curRot;
    b->curPos = pos;
    b->curRot = rot;
    m.WriteBack(*b, pos, rot);
  }
  m.CollectContacts();
  // Turns the touches of this step into events; they wait for Deliver so that no hook runs in the
  // middle of a step.
  m.tracker.Finish(m.pending);
}

void PhysicsWorld3D::Deliver() {
  Impl& m = *impl_;
  std::vector<ContactEvent> events;
  // Swapped out first, so the loop runs over a list that hooks can't change and each event is
  // delivered once.
  events.swap(m.pending);
  PhysicsSystem::DeliveryScope scope;
  for (const ContactEvent& e : events) m.DeliverEvent(e);
}

void PhysicsWorld3D::Interpolate(float alpha) {
  Impl& m = *impl_;
  for (auto& [id, b] : m.bodies) {
    if (b->kinematic || b->rb->interpolation != RigidbodyInterpolation::Interpolate) continue;
    Transform& t = b->rb->gameObject().transform();
    // The game moved the object since the step: that is a teleport for the next sync.
    if (t.localPosition() != b->writtenLocalPos || t.localRotation() != b->writtenLocalRot) continue;
    // An alpha of 0.25 between x = 2 and x = 3 shows the object at 2.25, while the Bullet body
    // stays at 3. WriteBack records the blended pose, so the next sync doesn't take it for a move.
    m.WriteBack(*b, Lerp(b->prevPos, b->curPos, alpha), Nlerp(b->prevRot, b->curRot, alpha));
  }
}

// --- queries ----------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld3D::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                  QueryTriggers triggers) {
  float len = direction.Length();
  // Written as negated comparisons so that NaN is rejected too.
  if (!(len > 1e-9f) || !(maxDistance > 0)) return std::nullopt;
  Impl& m = *impl_;
  m.SyncForQuery();
  Vec3 dir = direction / len;
  float range = std::min(maxDistance, kMaxRayLength);
  btVector3 from = Bt(origin), to = Bt(origin + dir * range);

  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    Callback(const btVector3& f, const btVector3& t, QueryTriggers q) : ClosestRayResultCallback(f, t), triggers(q) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
      return !Skipped(HostOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      // Bullet reports the child of a compound as the triangle index. Each accepted hit is nearer
      // than the one before, so `part` ends up describing the nearest.
      part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    QueryTriggers triggers;
    int part = -1;
  } cb(from, to, triggers);
  // A group of -1 matches any non-zero mask; the caller's layers are tested against the object's
  // group bit.
  cb.m_collisionFilterGroup = -1;
  cb.m_collisionFilterMask = static_cast<int>(mask.value);
  m.world.rayTest(from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  ColliderHost3D* c = ColliderAt(HostOf(cb.m_collisionObject), cb.part);
  if (!c) return std::nullopt;
  RaycastHit hit;
  // The hit fraction is relative to the ray's length: 0.25 on a range of 100 is a distance of 25.
  hit.distance = float(cb.m_closestHitFraction) * range;
  hit.point = origin + dir * hit.distance;
  Vec3 n = V(cb.m_hitNormalWorld);
  float nl = n.Length();
  // If Bullet gives no usable normal, the hit faces back along the ray.
  hit.normal = nl > 1e-9f ? n / nl : -dir;
  hit.collider = c->c;
  return hit;
}

std::vector<Collider*> PhysicsWorld3D::OverlapSphere(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers,
                                                     bool firstOnly) {
  std::vector<Collider*> out;
  // Rejects negative and NaN radii; a radius of 0 tests a point.
  if (!(radius >= 0)) return out;
  Impl& m = *impl_;
  m.SyncForQuery();
  btSphereShape sphere(radius);
  // A temporary object that is tested against the world without being added to it.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(Pose(center, {}));

  struct Callback : btCollisionWorld::ContactResultCallback {
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      if (!ContactResultCallback::needsCollision(proxy)) return false;
      return !Skipped(HostOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
      // Bullet also reports pairs that are close but apart; only touching or penetrating ones
      // count.
      if (cp.getDistance() > 0) return 0;
      // Bullet may pass the probe as either of the two objects, so the other object and its child
      // index are picked to match.
      bool probeFirst = w0->getCollisionObject() == probeObject;
      const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
      if (ColliderHost3D* c = ColliderAt(HostOf(other), probeFirst ? index1 : index0)) found.emplace(c->id, c->c);
      return 0;
    }
    const btCollisionObject* probeObject = nullptr;
    QueryTriggers triggers = QueryTriggers::Hit;
    // Keyed by id: a collider with several contact points appears once, the result is in id order,
    // and firstOnly returns the lowest id.
    std::map<ObjectId, Collider*> found;
  } cb;
  cb.probeObject = &probe;
  cb.triggers = triggers;
  cb.m_collisionFilterGroup = -1;
  cb.m_collisionFilterMask = static_cast<int>(mask.value);
  m.world.contactTest(&probe, cb);
  for (auto& [id, c] : cb.found) {
    out.push_back(c);
    if (firstOnly) break;
  }
  return out;
}

void PhysicsWorld3D::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  Impl& m = *impl_;
  if (!a.host_ || !b.host_) {
    Log::Warning("Physics.IgnoreCollision: both colliders must be enabled on active objects; nothing changed");
    return;
  }
  if (&a == &b) return;
  // The lower id goes first, so ids 9 and 4 give (4, 9) whichever way round they are passed. The
  // spelled-out type copies the ids, where minmax returns references.
  std::pair<ObjectId, ObjectId> key = std::minmax(a.id(), b.id());
  if (ignore)
    m.ignores.insert(key);
  else
    m.ignores.erase(key);
  Host3D* ha = m.HostOfCollider(a.id());
  Host3D* hb = m.HostOfCollider(b.id());
  // Both hosts are rebuilt, because ApplyIgnores clears only the list of the host it is given.
  if (ha) m.ApplyIgnores(*ha);
  if (hb && hb != ha) m.ApplyIgnores(*hb);
}

bool PhysicsWorld3D::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  return impl_->ignores.count(std::minmax(a.id(), b.id())) > 0;
}

// --- body access ------------------------------------------------------------------------

Vec3 PhysicsWorld3D::Velocity(const Rigidbody& rb) const { return V(rb.host_->rigid()->getLinearVelocity()); }

// Like the other body functions here, this needs a registered body: rb.host_ is used without a
// check.
void PhysicsWorld3D::SetVelocity(Rigidbody& rb, Vec3 v) {
  btRigidBody& body = *rb.host_->rigid();
  body.setLinearVelocity(Bt(v));
  // Setting a velocity does not wake a sleeping body by itself. Kinematic bodies have sleeping
  // turned off.
  if (!rb.host_->kinematic) body.activate(true);
}

Vec3 PhysicsWorld3D::AngularVelocity(const Rigidbody& rb) const { return V(rb.host_->rigid()->getAngularVelocity()); }

void PhysicsWorld3D::SetAngularVelocity(Rigidbody& rb, Vec3 w) {
  btRigidBody& body = *rb.host_->rigid();
  body.setAngularVelocity(Bt(w));
  if (!rb.host_->kinematic) body.activate(true);
}

// Has no effect on kinematic bodies. Force builds up until the next step and, like Impulse, is
// divided by the mass; the other two modes change the velocity directly, whatever the mass. With a
// mass of 2, an impulse of 10 adds 5 and a velocity change of 10 adds 10.
void PhysicsWorld3D::AddForce(Rigidbody& rb, Vec3 f, int mode) {
  BodyHost3D& b = *rb.host_;
  if (b.kinematic) return;
  btRigidBody& body = *b.rigid();
  body.activate(true);
  switch (static_cast<ForceMode>(mode)) {
    case ForceMode::Force:
      body.applyCentralForce(Bt(f));
      break;
    case ForceMode::Impulse:
      body.applyCentralImpulse(Bt(f));
      break;
    case ForceMode::Acceleration:
      // One fixed step's worth: 10 with a step of 0.02 adds 0.2. Setting the velocity bypasses the
      // frozen axes, so the linear factor is applied by hand.
      body.setLinearVelocity(body.getLinearVelocity() + Bt(f * Time::fixedDeltaTime) * body.getLinearFactor());
      break;
    case ForceMode::VelocityChange:
      body.setLinearVelocity(body.getLinearVelocity() + Bt(f) * body.getLinearFactor());
      break;
  }
}

// The angular counterpart of AddForce: Force and Impulse work against the inertia, the other two
// modes ignore it.
void PhysicsWorld3D::AddTorque(Rigidbody& rb, Vec3 t, int mode) {
  BodyHost3D& b = *rb.host_;
  if (b.kinematic) return;
  btRigidBody& body = *b.rigid();
  body.activate(true);
  switch (static_cast<ForceMode>(mode)) {
    case ForceMode::Force:
      body.applyTorque(Bt(t));
      break;
    case ForceMode::Impulse:
      body.applyTorqueImpulse(Bt(t));
      break;
    case ForceMode::Acceleration:
      body.setAngularVelocity(body.getAngularVelocity() + Bt(t * Time::fixedDeltaTime) * body.getAngularFactor());
      break;
    case ForceMode::VelocityChange:
      body.setAngularVelocity(body.getAngularVelocity() + Bt(t) * body.getAngularFactor());
      break;
  }
}

// Read from the Bullet body, so it can differ from the object's transform while Interpolate shows
// a blended pose.
Vec3 PhysicsWorld3D::Position(const Rigidbody& rb) const {
  Vec3 pos;
  Quat rot;
  impl_->BodyPose(*rb.host_, pos, rot);
  return pos;
}

Quat PhysicsWorld3D::Rotation(const Rigidbody& rb) const {
  Vec3 pos;
  Quat rot;
  impl_->BodyPose(*rb.host_, pos, rot);
  return rot;
}

bool PhysicsWorld3D::IsSleeping(const Rigidbody& rb) const {
  return rb.host_->rigid()->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld3D::WakeUp(Rigidbody& rb) {
  if (!rb.host_->kinematic) rb.host_->rigid()->activate(true);
}

}  // namespace eng
