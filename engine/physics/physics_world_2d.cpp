#include "engine/physics/physics_world_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/contact_delivery.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody_2d.h"

namespace eng {

// One b2Body: a Rigidbody2D's, or the static body of a collider without one.
struct BodyHost2D {
  GameObject* go = nullptr;
  b2Body* body = nullptr;
  Rigidbody2D* rb = nullptr;
  // Field values the body holds.
  RigidbodyType2D type = RigidbodyType2D::Static;
  float mass = 1;
  bool freezeRotation = false;
  // The object's pose the body was last put at (static, kinematic) or wrote (dynamic).
  Vec2 syncedPos{};
  float syncedAngle = 0;  // degrees
  Vec3 writtenLocalPos{};
  Quat writtenLocalRot{};
  float writtenAngle = 0;  // the body angle the object's rotation stands for, degrees
  Vec2 prevPos{}, curPos{};
  float prevAngle = 0, curAngle = 0;
  Vec2 stepVelocity{};  // at the start of the step
  // Moved by the simulation (dynamic, or kinematic with a velocity) and written back.
  bool simulated() const { return rb && type != RigidbodyType2D::Static; }
};

// One transform on the way from a collider's object up to its root, as it stood at the last sync.
struct PoseLink {
  const Transform* t = nullptr;
  Vec3 position{};
  Quat rotation{};
  Vec3 scale{};
  bool operator==(const PoseLink&) const = default;
};

struct ColliderHost2D {
  Collider2D* c = nullptr;
  ObjectId id = 0;
  BodyHost2D* body = nullptr;       // the body its fixtures are on
  std::unique_ptr<BodyHost2D> own;  // its own static body, without a Rigidbody2D
  std::vector<b2Fixture*> fixtures;
  std::vector<float> key;  // shape values and scale the fixtures were built from
  // The key's first values again, inside the record: the per-step comparison of a short key (every
  // circle and box) then touches no other memory.
  static constexpr size_t kKeyHead = 8;
  float keyHead[kKeyHead] = {};
  bool trigger = false;
  PhysicsMaterial2D material;
  // The local poses of the object and its ancestors at the last sync, and the world scale they
  // gave: a collider whose chain is unchanged needs no world pose or scale worked out again, so
  // colliders that never move (trash on the floor) cost next to nothing per step. The first links
  // are kept inside the record, deeper ones in `moreLinks`.
  static constexpr size_t kInlineLinks = 3;
  PoseLink links[kInlineLinks];
  std::vector<PoseLink> moreLinks;
  size_t linkCount = 0;
  const GameObject* parentAt = nullptr;  // the object's parent when the links were taken
  bool chainKnown = false;
  uint64_t syncedPass = 0;  // the world's sync pass that last looked at it
  Vec3 lossyScale{1, 1, 1};
  // A collider without a Rigidbody2D that stayed still for a while has no body of its own: its
  // fixtures sit, placed at its pose, on the world's one shared static body, so the many still
  // ones (trash) add nothing to Box2D's walks over all bodies. It gets its own body back as soon
  // as its pose changes.
  bool shared = false;
  int stillSteps = 0;
  Vec2 sharedPos{};
  float sharedAngle = 0;  // degrees
  // Resting: on the shared body and not looked at by the syncs at all until it is woken, by a
  // change to a transform of its chain or to its own fields. While it rests its links are the
  // chain it watches (nothing updates them until it wakes).
  bool resting = false;

  PoseLink& Link(size_t i) { return i < kInlineLinks ? links[i] : moreLinks[i - kInlineLinks]; }
  // True when `k` (built like `key`) equals the key the fixtures were built from.
  bool SameKey(const std::vector<float>& k) const {
    if (k.size() != key.size()) return false;
    if (k.size() <= kKeyHead) return std::equal(k.begin(), k.end(), keyHead);
    return k == key;
  }
  void SetKeyHead() { std::copy_n(key.begin(), std::min(key.size(), kKeyHead), keyHead); }
};

namespace {
constexpr float kMinMass = 1e-4f;

Vec2 g_gravity{0, -9.81f};
std::unique_ptr<PhysicsWorld2D> g_world;

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }
Vec3 V3(const b2Vec2& v) { return {v.x, v.y, 0}; }

b2BodyType B2Type(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      break;
  }
  return b2_staticBody;
}

ColliderHost2D* RecOf(b2Fixture* f) { return reinterpret_cast<ColliderHost2D*>(f->GetUserData().pointer); }

void ObjectPose(GameObject& go, Vec2& pos, float& angle) {
  Transform& t = go.transform();
  pos = t.position().xy();
  angle = t.rotation().AngleZ();
}

// Box2D makes the contacts of touching solids; triggers are found by our own overlap pass, so
// that a trigger also meets static and kinematic bodies.
struct ContactFilter : b2ContactFilter {
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    if (a->IsSensor() || b->IsSensor()) return false;
    ColliderHost2D* ra = RecOf(a);
    ColliderHost2D* rb = RecOf(b);
    return ra && rb && ra->body->go != rb->body->go;
  }
};

struct Traits2D {
  using ColliderType = Collider2D;
  using CollisionType = Collision2D;
  static Collision2D Make(Collider2D& other, Collider2D& own, const ContactData& d) {
    return {other, own, d.point.xy(), d.normal.xy(), d.relativeVelocity.xy()};
  }
  static void Trigger(Component& c, ContactPhase phase, Collider2D& other) {
    if (phase == ContactPhase::Enter)
      c.OnTriggerEnter2D(other);
    else if (phase == ContactPhase::Stay)
      c.OnTriggerStay2D(other);
    else
      c.OnTriggerExit2D(other);
  }
  static void Contact(Component& c, ContactPhase phase, const Collision2D& col) {
    if (phase == ContactPhase::Enter)
      c.OnCollisionEnter2D(col);
    else if (phase == ContactPhase::Stay)
      c.OnCollisionStay2D(col);
    else
      c.OnCollisionExit2D(col);
  }
};

struct FixtureList : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
};
}  // namespace

struct PhysicsWorld2D::Impl final : Transform::Watcher {
  ContactFilter filter;
  std::map<ObjectId, std::unique_ptr<ColliderHost2D>> colliders;
  std::map<ObjectId, std::unique_ptr<BodyHost2D>> bodies;  // Rigidbody2D hosts
  ContactTracker tracker;
  std::vector<ContactEvent> pending;
  // Declared last: destroyed first, with every body and fixture in them. Triggers without a
  // Rigidbody2D live in a world of their own that is never simulated: they touch nothing through
  // Box2D (our overlap pass finds what they meet), and there their moves (an animal's tap area
  // walking over a floor of trash) are not paired against every still shape they pass.
  b2World world{B2(g_gravity)};
  b2World sensorWorld{b2Vec2(0, 0)};
  bool stepping = false;
  std::vector<float> scratchKey;
  // The trigger colliders, in id order, for the overlap pass: a room holds a few among many solid
  // ones. Rebuilt after a collider was added, removed or rebuilt.
  std::vector<ColliderHost2D*> triggerHosts;
  // The colliders on a Rigidbody2D, in id order: a trigger without a body can only meet these.
  std::vector<ColliderHost2D*> bodyHosts;
  // The triggers and the colliders on a body together, in id order, kept as they change: the two
  // lists above are made from it, not from every collider.
  std::vector<ColliderHost2D*> listed;
  bool triggersDirty = true;
  // The colliders that are not resting, in id order: the ones each sync looks at.
  std::vector<ColliderHost2D*> awake;
  // The resting colliders by the transforms they watch.
  std::unordered_map<const Transform*, std::unordered_set<ColliderHost2D*>> watchers;
  // go and rb null; their bodies are made on first use, at the origin.
  BodyHost2D sharedHost;        // in `world`
  BodyHost2D sharedSensorHost;  // in `sensorWorld`

  Impl() {
    world.SetContactFilter(&filter);
    sensorWorld.SetContactFilter(&filter);
    Transform::SetWatcher(this);
  }
  ~Impl() {
    Transform::SetWatcher(nullptr);
    for (auto& [t, hosts] : watchers) const_cast<Transform*>(t)->SetWatched(false);
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  static bool ById(const ColliderHost2D* a, ObjectId id) { return a->id < id; }
  // Puts `r` into or out of an id-ordered list; true when that changed the list.
  static bool SetIn(std::vector<ColliderHost2D*>& list, ColliderHost2D& r, bool in) {
    auto it = std::lower_bound(list.begin(), list.end(), r.id, ById);
    const bool there = it != list.end() && *it == &r;
    if (in == there) return false;
    if (in)
      list.insert(it, &r);
    else
      list.erase(it);
    return true;
  }
  void AddAwake(ColliderHost2D& r) { SetIn(awake, r, true); }
  void RemoveAwake(ColliderHost2D& r) { SetIn(awake, r, false); }
  void SetListed(ColliderHost2D& r, bool in) {
    if (SetIn(listed, r, in)) triggersDirty = true;
  }

  // A still collider on the shared body stops being looked at; its chain as the last sync found it
  // is watched instead. Called during the sync walk, which drops it from `awake`.
  void Rest(ColliderHost2D& r) {
    r.resting = true;
    for (size_t i = 0; i < r.linkCount; ++i) {
      const Transform* t = r.Link(i).t;
      watchers[t].insert(&r);
      const_cast<Transform*>(t)->SetWatched(true);
    }
  }

  void Unwatch(ColliderHost2D& r) {
    for (size_t i = 0; i < r.linkCount; ++i) {
      auto it = watchers.find(r.Link(i).t);
      if (it == watchers.end()) continue;
      it->second.erase(&r);
      if (it->second.empty()) {
        const_cast<Transform*>(it->first)->SetWatched(false);
        watchers.erase(it);
      }
    }
    r.resting = false;
  }

  void Wake(ColliderHost2D& r) {
    if (!r.resting) return;
    Unwatch(r);
    AddAwake(r);
  }

  void WakeWatchers(const Transform& t, bool gone) {
    auto it = watchers.find(&t);
    if (it == watchers.end()) return;
    std::unordered_set<ColliderHost2D*> hosts = std::move(it->second);
    watchers.erase(it);
    if (!gone) const_cast<Transform&>(t).SetWatched(false);
    for (ColliderHost2D* r : hosts) Wake(*r);
  }
  void TransformChanged(const Transform& t) override { WakeWatchers(t, false); }
  void TransformGone(const Transform& t) override { WakeWatchers(t, true); }

  b2World& WorldFor(bool trigger) { return trigger ? sensorWorld : world; }

  // A static body of its own for `r`, in the world its trigger flag asks for.
  void MakeOwnBody(ColliderHost2D& r) {
    r.own = std::make_unique<BodyHost2D>();
    r.own->go = &r.c->gameObject();
    MakeBody(*r.own, b2_staticBody, WorldFor(r.c->isTrigger()));
    r.body = r.own.get();
  }

  void DestroyOwnBody(ColliderHost2D& r) {
    r.own->body->GetWorld()->DestroyBody(r.own->body);
    r.own.reset();
  }

  void MakeBody(BodyHost2D& h, b2BodyType type, b2World& in) {
    b2BodyDef def;
    def.type = type;
    Vec2 pos;
    float angle;
    ObjectPose(*h.go, pos, angle);
    def.position = B2(pos);
    def.angle = angle * kDeg2Rad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&h);
    h.body = in.CreateBody(&def);
    RecordPose(h, pos, angle);
  }

  void RecordPose(BodyHost2D& h, Vec2 pos, float angle) {
    Transform& t = h.go->transform();
    h.syncedPos = pos;
    h.syncedAngle = angle;
    h.writtenAngle = angle;
    h.writtenLocalPos = t.localPosition();
    h.writtenLocalRot = t.localRotation();
    h.prevPos = h.curPos = pos;
    h.prevAngle = h.curAngle = angle;
  }

  void UpdateMass(BodyHost2D& h) {
    if (!h.body || h.body->GetType() != b2_dynamicBody) return;
    h.body->ResetMassData();
    b2MassData md;
    h.body->GetMassData(&md);
    float m = std::max(h.mass, kMinMass);
    if (md.mass > 0) {
      md.I *= m / md.mass;
      md.mass = m;
    } else {
      md = b2MassData{};
      md.mass = m;
    }
    h.body->SetMassData(&md);
  }

  void ShapeKeyOf(Collider2D& c, std::vector<float>& key) {
    key.clear();
    Vec3 s = c.gameObject().transform().lossyScale();
    key.insert(key.end(), {s.x, s.y});
    c.ShapeKey(key);
  }

  void DestroyFixtures(ColliderHost2D& r) {
    for (b2Fixture* f : r.fixtures) r.body->body->DestroyFixture(f);
    r.fixtures.clear();
  }

  void BuildFixtures(ColliderHost2D& r) {
    DestroyFixtures(r);
    Collider2D& c = *r.c;
    ShapeKeyOf(c, r.key);
    r.SetKeyHead();
    // Only the trigger flag decides the lists of the overlap pass here; a new shape leaves them.
    r.trigger = c.isTrigger();
    r.material = c.material();
    std::vector<ColliderShape2D> shapes;
    c.BuildShapes({r.key[0], r.key[1]}, shapes);
    if (r.shared) PlaceShapes(r, shapes);
    for (const ColliderShape2D& s : shapes) {
      b2CircleShape circle;
      b2PolygonShape polygon;
      b2EdgeShape edge;
      b2FixtureDef def;
      if (s.kind == ColliderShape2D::Kind::Circle) {
        circle.m_p = B2(s.center);
        circle.m_radius = s.radius;
        def.shape = &circle;
      } else if (s.kind == ColliderShape2D::Kind::Polygon) {
        b2Vec2 pts[b2_maxPolygonVertices];
        int n = static_cast<int>(std::min<size_t>(s.points.size(), b2_maxPolygonVertices));
        for (int i = 0; i < n; ++i) pts[i] = B2(s.points[i]);
        polygon.Set(pts, n);
        def.shape = &polygon;
      } else {
        edge.SetTwoSided(B2(s.points[0]), B2(s.points[1]));
        def.shape = &edge;
      }
      def.density = 1;
      def.friction = std::max(0.0f, r.material.friction);
      def.restitution = std::max(0.0f, r.material.bounciness);
      def.isSensor = r.trigger;
      def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
      r.fixtures.push_back(r.body->body->CreateFixture(&def));
    }
    UpdateMass(*r.body);
    SetListed(r, InTriggerLists(r));
  }

  // A shape that changed only in its values (a bubble that swells, a touch area refitted) is
  // changed on its fixtures: a new fixture would be a new broad-phase entry, paired again with
  // everything around it. False when the pieces differ in number or kind; then it is rebuilt.
  bool ReshapeInPlace(ColliderHost2D& r, const std::vector<float>& key) {
    if (r.shared || key.size() < 2) return false;
    std::vector<ColliderShape2D> shapes;
    r.c->BuildShapes({key[0], key[1]}, shapes);
    if (shapes.size() != r.fixtures.size()) return false;
    for (size_t i = 0; i < shapes.size(); ++i) {
      const b2Shape::Type t = r.fixtures[i]->GetType();
      const ColliderShape2D& sh = shapes[i];
      const bool same =
          sh.kind == ColliderShape2D::Kind::Circle ? t == b2Shape::e_circle
          : sh.kind == ColliderShape2D::Kind::Polygon
              ? t == b2Shape::e_polygon && sh.points.size() >= 3 && sh.points.size() <= b2_maxPolygonVertices
              : t == b2Shape::e_edge && sh.points.size() == 2;
      if (!same) return false;
    }
    for (size_t i = 0; i < shapes.size(); ++i) {
      const ColliderShape2D& sh = shapes[i];
      b2Shape* shape = r.fixtures[i]->GetShape();
      if (sh.kind == ColliderShape2D::Kind::Circle) {
        auto* circle = static_cast<b2CircleShape*>(shape);
        circle->m_p = B2(sh.center);
        circle->m_radius = sh.radius;
      } else if (sh.kind == ColliderShape2D::Kind::Polygon) {
        b2Vec2 pts[b2_maxPolygonVertices];
        for (size_t k = 0; k < sh.points.size(); ++k) pts[k] = B2(sh.points[k]);
        static_cast<b2PolygonShape*>(shape)->Set(pts, static_cast<int>(sh.points.size()));
      } else {
        static_cast<b2EdgeShape*>(shape)->SetTwoSided(B2(sh.points[0]), B2(sh.points[1]));
      }
    }
    r.key = key;
    r.SetKeyHead();
    // Setting the body where it is brings its fixtures' boxes up to date.
    b2Body& body = *r.body->body;
    body.SetTransform(body.GetPosition(), body.GetAngle());
    UpdateMass(*r.body);
    return true;
  }

  // Shapes from the collider's frame into the shared body's, which is the world's.
  static void PlaceShapes(const ColliderHost2D& r, std::vector<ColliderShape2D>& shapes) {
    const b2Transform xf(B2(r.sharedPos), b2Rot(r.sharedAngle * kDeg2Rad));
    for (ColliderShape2D& s : shapes) {
      s.center = V(b2Mul(xf, B2(s.center)));
      for (Vec2& p : s.points) p = V(b2Mul(xf, B2(p)));
    }
  }

  BodyHost2D& SharedHost(bool trigger) {
    BodyHost2D& h = trigger ? sharedSensorHost : sharedHost;
    if (!h.body) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.userData.pointer = reinterpret_cast<uintptr_t>(&h);
      h.body = WorldFor(trigger).CreateBody(&def);
    }
    return h;
  }

  // Steps a collider must stay still before it moves onto the shared body: moving on and off
  // rebuilds its fixtures, so a collider that moves now and then should not pay that each time.
  static constexpr int kStillSteps = 50;

  // Box2D wakes the bodies touching a fixture it destroys, so a body asleep on the collider meets
  // the new fixtures at the next step and its contact goes on.
  void JoinShared(ColliderHost2D& r) {
    r.sharedPos = r.own->syncedPos;
    r.sharedAngle = r.own->syncedAngle;
    DestroyFixtures(r);
    DestroyOwnBody(r);
    r.body = &SharedHost(r.trigger);
    r.shared = true;
    BuildFixtures(r);
  }

  void LeaveShared(ColliderHost2D& r) {
    DestroyFixtures(r);
    r.shared = false;
    r.stillSteps = 0;
    MakeOwnBody(r);
    BuildFixtures(r);
  }

  // Where a fixture's collider stands, for contact points made from positions.
  static b2Vec2 PositionOf(b2Fixture* f) {
    const ColliderHost2D* r = RecOf(f);
    return r && r->shared ? B2(r->sharedPos) : f->GetBody()->GetPosition();
  }

  // The registered colliders on `go`, in component order.
  static std::vector<ColliderHost2D*> HostsOn(const GameObject& go) {
    std::vector<ColliderHost2D*> out;
    for (const auto& comp : go.components())
      if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->host_) out.push_back(c->host_);
    return out;
  }

  BodyHost2D* BodyOn(GameObject& go) {
    Rigidbody2D* rb = go.GetComponent<Rigidbody2D>();
    return rb && rb->host_ ? rb->host_ : nullptr;
  }

  // Whether the lists of the overlap pass hold it.
  static bool InTriggerLists(const ColliderHost2D& r) { return r.trigger || (r.body && r.body->rb); }

  void Attach(ColliderHost2D& r) {
    r.chainKnown = false;  // a new body is placed at the next sync
    r.shared = false;
    r.stillSteps = 0;
    r.body = BodyOn(r.c->gameObject());
    if (!r.body) MakeOwnBody(r);
    BuildFixtures(r);
  }

  void Detach(ColliderHost2D& r) {
    Wake(r);
    SetListed(r, false);
    if (!r.body) return;
    DestroyFixtures(r);
    if (r.own) {
      DestroyOwnBody(r);
    } else if (r.shared) {
      r.shared = false;
    } else {
      UpdateMass(*r.body);
    }
    r.body = nullptr;
  }

  void SyncBodyFields(BodyHost2D& h) {
    Rigidbody2D& rb = *h.rb;
    bool massChanged = false;
    if (rb.bodyType != h.type) {
      h.type = rb.bodyType;
      h.body->SetType(B2Type(h.type));
      massChanged = true;
    }
    if (rb.freezeRotation != h.freezeRotation) {
      h.freezeRotation = rb.freezeRotation;
      h.body->SetFixedRotation(h.freezeRotation);
      massChanged = true;
    }
    if (rb.mass != h.mass) {
      h.mass = rb.mass;
      massChanged = true;
    }
    if (massChanged) UpdateMass(h);
    h.body->SetGravityScale(rb.gravityScale);
    h.body->SetLinearDamping(std::max(0.0f, rb.drag));
    h.body->SetAngularDamping(std::max(0.0f, rb.angularDrag));
  }

  void SyncPose(BodyHost2D& h) {
    Transform& t = h.go->transform();
    if (h.simulated()) {
      if (t.localPosition() != h.writtenLocalPos || t.localRotation() != h.writtenLocalRot) {
        Vec2 pos;
        float angle;
        ObjectPose(*h.go, pos, angle);
        h.body->SetTransform(B2(pos), angle * kDeg2Rad);
        h.body->SetAwake(true);
        RecordPose(h, pos, angle);
      }
    } else {
      Vec2 pos;
      float angle;
      ObjectPose(*h.go, pos, angle);
      if (pos != h.syncedPos || angle != h.syncedAngle) {
        h.body->SetTransform(B2(pos), angle * kDeg2Rad);
        RecordPose(h, pos, angle);
      }
    }
    h.stepVelocity = V(h.body->GetLinearVelocity());
  }

  // True when no transform from the collider's object up to its root changed since the last call;
  // records the chain as it is now either way.
  // Whether the ancestors above a parent are unchanged in this sync pass, worked out by the first
  // collider under that parent that could tell: its siblings (a room's trash all share one
  // parent) then compare only their own transform. "Unchanged since its last sync" means the same
  // for all colliders that had that parent then only if each was looked at in the last pass too,
  // so a collider just woken from rest (or just added) compares its whole chain.
  struct ParentMemo {
    const GameObject* parent = nullptr;
    uint64_t pass = 0;
    size_t links = 0;  // the chain's length under it
  };
  ParentMemo memo;
  uint64_t syncPass = 0;

  bool ChainUnchanged(ColliderHost2D& r) {
    const GameObject& go = r.c->gameObject();
    const GameObject* parent = go.parent();
    const bool lookedAtLastPass = r.syncedPass + 1 == syncPass;
    r.syncedPass = syncPass;
    if (r.chainKnown && lookedAtLastPass && parent && parent == r.parentAt && parent == memo.parent &&
        memo.pass == syncPass && r.linkCount == memo.links) {
      const Transform& t = go.transform();
      const PoseLink now{&t, t.localPosition(), t.localRotation(), t.localScale()};
      if (r.links[0] == now) return true;
      r.links[0] = now;
      return false;
    }
    const bool known = r.chainKnown && parent == r.parentAt;
    bool same = r.chainKnown;
    bool ancestorsSame = true;
    size_t i = 0;
    for (const Transform* t = &r.c->gameObject().transform(); t; t = t->parent(), ++i) {
      const PoseLink now{t, t->localPosition(), t->localRotation(), t->localScale()};
      if (i >= r.linkCount) {
        if (i < ColliderHost2D::kInlineLinks)
          r.links[i] = now;
        else
          r.moreLinks.push_back(now);
        r.linkCount = i + 1;
        same = false;
        if (i > 0) ancestorsSame = false;
      } else if (PoseLink& link = r.Link(i); !(link == now)) {
        link = now;
        same = false;
        if (i > 0) ancestorsSame = false;
      }
    }
    if (i != r.linkCount) {
      r.linkCount = i;
      r.moreLinks.resize(i > ColliderHost2D::kInlineLinks ? i - ColliderHost2D::kInlineLinks : 0);
      same = false;
      ancestorsSame = false;
    }
    r.chainKnown = true;
    r.parentAt = parent;
    if (parent && known && lookedAtLastPass && ancestorsSame)
      memo = {parent, syncPass, i};
    else if (parent && parent == memo.parent) memo.pass = 0;  // changed, or not known here
    return same;
  }

  void SyncCollider(ColliderHost2D& r) {
    Collider2D& c = *r.c;
    // A static collider that became or stopped being a trigger changes worlds.
    if (c.isTrigger() != r.trigger && !(r.body && r.body->rb)) {
      Detach(r);
      Attach(r);
    }
    const bool still = ChainUnchanged(r);
    if (!still) r.lossyScale = c.gameObject().transform().lossyScale();
    if (r.shared && !still) LeaveShared(r);
    scratchKey.clear();
    scratchKey.insert(scratchKey.end(), {r.lossyScale.x, r.lossyScale.y});
    c.ShapeKey(scratchKey);
    if (c.isTrigger() != r.trigger || c.material() != r.material)
      BuildFixtures(r);
    else if (!r.SameKey(scratchKey) && !ReshapeInPlace(r, scratchKey))
      BuildFixtures(r);
    // A body of its own is static: only a changed pose moves it.
    if (r.own) {
      if (!still) {
        SyncPose(*r.own);
        r.stillSteps = 0;
      } else if (++r.stillSteps >= kStillSteps) {
        JoinShared(r);
      }
    }
    // On the shared body only while still: from here on only a change wakes it.
    if (r.shared) Rest(r);
  }

  void SyncAll() {
    ++syncPass;
    for (auto& [id, h] : bodies) {
      SyncBodyFields(*h);
      SyncPose(*h);
    }
    // Nothing in the walk changes a transform or a collider field, so nothing wakes during it;
    // those that come to rest leave the list here.
    size_t kept = 0;
    for (size_t i = 0; i < awake.size(); ++i) {
      ColliderHost2D* r = awake[i];
      SyncCollider(*r);
      if (!r->resting) awake[kept++] = r;
    }
    awake.resize(kept);
  }

  void WriteBack(BodyHost2D& h, Vec2 pos, float angle) {
    Transform& t = h.go->transform();
    t.SetPosition({pos.x, pos.y, t.position().z});
    if (angle != h.writtenAngle) {
      // Turn about z by the change only, so a turn about x or y (a mirrored figure) stays.
      t.SetRotation(Quat::EulerZ(angle - h.writtenAngle) * t.rotation());
      h.writtenAngle = angle;
    }
    h.writtenLocalPos = t.localPosition();
    h.writtenLocalRot = t.localRotation();
  }

  Vec2 StepVelocity(const ColliderHost2D& r) const { return r.body && r.body->rb ? r.body->stepVelocity : Vec2{}; }

  void CollectContacts() {
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
      if (!c->IsTouching()) continue;
      ColliderHost2D* a = RecOf(c->GetFixtureA());
      ColliderHost2D* b = RecOf(c->GetFixtureB());
      if (!a || !b || a == b) continue;
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      ContactData d;
      int n = c->GetManifold()->pointCount;
      d.point =
          n > 0 ? V3(wm.points[0])
                : V3(0.5f * (PositionOf(c->GetFixtureA()) + PositionOf(c->GetFixtureB())));
      d.normal = -V3(wm.normal);  // Box2D's points from A to B
      d.relativeVelocity = Vec3(StepVelocity(*b) - StepVelocity(*a));
      tracker.Touch(a->id, b->id, false, d);
    }
  }

  // A trigger meets every collider it overlaps, as long as one of the two has a body.
  void CollectTriggers() {
    if (triggersDirty) {
      triggerHosts.clear();
      bodyHosts.clear();
      for (ColliderHost2D* r : listed) {
        if (r->trigger) triggerHosts.push_back(r);
        if (r->body && r->body->rb) bodyHosts.push_back(r);
      }
      triggersDirty = false;
    }
    FixtureList list;
    for (ColliderHost2D* r : triggerHosts) {
      for (b2Fixture* f : r->fixtures) {
        for (int ca = 0; ca < f->GetShape()->GetChildCount(); ++ca) {
          list.found.clear();
          if (r->body->rb) {
            world.QueryAABB(&list, f->GetAABB(ca));
            sensorWorld.QueryAABB(&list, f->GetAABB(ca));
          } else {
            // A trigger without a body meets only colliders on one: the few moving ones are
            // looked at, not the many still ones its area may hold.
            const b2AABB& box = f->GetAABB(ca);
            for (ColliderHost2D* o : bodyHosts)
              for (b2Fixture* g : o->fixtures)
                for (int cb = 0; cb < g->GetShape()->GetChildCount(); ++cb)
                  if (b2TestOverlap(box, g->GetAABB(cb))) {
                    list.found.push_back(g);
                    break;
                  }
          }
          for (b2Fixture* g : list.found) {
            ColliderHost2D* o = RecOf(g);
            if (!o || o == r || &o->c->gameObject() == &r->c->gameObject()) continue;
            if (!r->body->rb && !o->body->rb) continue;
            for (int cb = 0; cb < g->GetShape()->GetChildCount(); ++cb)
              if (b2TestOverlap(f->GetShape(), ca, g->GetShape(), cb, f->GetBody()->GetTransform(),
                                g->GetBody()->GetTransform())) {
                ContactData d;
                d.point = V3(0.5f * (PositionOf(f) + PositionOf(g)));
                tracker.Touch(r->id, o->id, true, d);
                break;
              }
          }
        }
      }
    }
  }
};

// --- world lifetime ---------------------------------------------------------------------

PhysicsWorld2D::PhysicsWorld2D() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld2D::~PhysicsWorld2D() = default;

PhysicsWorld2D* PhysicsWorld2D::Instance() { return g_world.get(); }

PhysicsWorld2D& PhysicsWorld2D::Ensure() {
  if (!g_world) {
    PhysicsSystem::EnsureInstalled();
    g_world.reset(new PhysicsWorld2D());
  }
  return *g_world;
}

void PhysicsWorld2D::ReleaseIfEmpty() {
  if (g_world && g_world->empty() && !PhysicsSystem::Delivering()) g_world.reset();
}

bool PhysicsWorld2D::empty() const { return impl_->colliders.empty() && impl_->bodies.empty(); }

Vec2 PhysicsWorld2D::Gravity() { return g_gravity; }

void PhysicsWorld2D::SetGravity(Vec2 g) {
  g_gravity = g;
  if (!g_world) return;
  g_world->impl_->world.SetGravity(B2(g));
  for (auto& [id, h] : g_world->impl_->bodies) h->body->SetAwake(true);
}

// --- registration -----------------------------------------------------------------------

void PhysicsWorld2D::Add(Collider2D& c) {
  Impl& m = *impl_;
  if (c.host_ || PhysicsSystem::RefuseWhileStepping(m.stepping, "a 2D collider was enabled")) return;
  auto rec = std::make_unique<ColliderHost2D>();
  rec->c = &c;
  rec->id = c.id();
  c.host_ = rec.get();
  ColliderHost2D& r = *rec;
  m.colliders.emplace(c.id(), std::move(rec));
  m.AddAwake(r);
  m.Attach(r);
}

void PhysicsWorld2D::Wake(Collider2D& c) {
  if (c.host_) impl_->Wake(*c.host_);
}

void PhysicsWorld2D::Remove(Collider2D& c) {
  Impl& m = *impl_;
  if (!c.host_ || PhysicsSystem::RefuseWhileStepping(m.stepping, "a 2D collider was disabled")) return;
  std::vector<ContactEvent> exits;
  m.tracker.Forget(c.id(), exits);
  m.Detach(*c.host_);
  m.RemoveAwake(*c.host_);
  c.host_ = nullptr;
  m.colliders.erase(c.id());
  PhysicsSystem::DeliveryScope scope;
  for (const ContactEvent& e : exits) DeliverContact<Traits2D>(e, m.tracker);
}

void PhysicsWorld2D::Add(Rigidbody2D& rb) {
  Impl& m = *impl_;
  if (rb.host_ || PhysicsSystem::RefuseWhileStepping(m.stepping, "a 2D rigid body was enabled")) return;
  auto rec = std::make_unique<BodyHost2D>();
  BodyHost2D& h = *rec;
  h.go = &rb.gameObject();
  h.rb = &rb;
  h.type = rb.bodyType;
  h.mass = rb.mass;
  h.freezeRotation = rb.freezeRotation;
  m.MakeBody(h, B2Type(h.type), m.world);
  h.body->SetFixedRotation(h.freezeRotation);
  rb.host_ = &h;
  m.bodies.emplace(rb.id(), std::move(rec));
  m.SyncBodyFields(h);
  // Colliders already on the object move onto the body.
  for (ColliderHost2D* r : m.HostsOn(*h.go)) {
    m.Detach(*r);
    m.Attach(*r);
  }
  m.UpdateMass(h);
  h.body->SetLinearVelocity(B2(rb.velocity_));
  h.body->SetAngularVelocity(rb.angularVelocity_ * kDeg2Rad);
}

void PhysicsWorld2D::Remove(Rigidbody2D& rb) {
  Impl& m = *impl_;
  if (!rb.host_ || PhysicsSystem::RefuseWhileStepping(m.stepping, "a 2D rigid body was disabled")) return;
  BodyHost2D& h = *rb.host_;
  rb.velocity_ = V(h.body->GetLinearVelocity());
  rb.angularVelocity_ = h.body->GetAngularVelocity() * kRad2Deg;
  std::vector<ColliderHost2D*> mine = m.HostsOn(*h.go);
  std::erase_if(mine, [&](const ColliderHost2D* r) { return r->body != &h; });
  for (ColliderHost2D* r : mine) m.Detach(*r);
  m.world.DestroyBody(h.body);
  rb.host_ = nullptr;
  m.bodies.erase(rb.id());
  // Its colliders stay in the world as static shapes.
  for (ColliderHost2D* r : mine) m.Attach(*r);
}

// --- stepping ---------------------------------------------------------------------------

void PhysicsWorld2D::Sync() { impl_->SyncAll(); }

void PhysicsWorld2D::Step(float dt) {
  Impl& m = *impl_;
  m.SyncAll();
  m.stepping = true;
  m.world.Step(dt, 8, 3);
  // Nothing is simulated there; a step of no time only lets Box2D take in the moved boxes.
  m.sensorWorld.Step(0, 1, 1);
  m.stepping = false;
  for (auto& [id, h] : m.bodies) {
    if (!h->simulated()) continue;
    Vec2 pos = V(h->body->GetPosition());
    float angle = h->body->GetAngle() * kRad2Deg;
    h->prevPos = h->curPos;
    h->prevAngle = h->curAngle;
    h->curPos = pos;
    h->curAngle = angle;
    m.WriteBack(*h, pos, angle);
  }
  m.CollectContacts();
  m.CollectTriggers();
  m.tracker.Finish(m.pending);
}

void PhysicsWorld2D::Deliver() {
  Impl& m = *impl_;
  std::vector<ContactEvent> events;
  events.swap(m.pending);
  PhysicsSystem::DeliveryScope scope;
  for (const ContactEvent& e : events) DeliverContact<Traits2D>(e, m.tracker);
}

void PhysicsWorld2D::Interpolate(float alpha) {
  Impl& m = *impl_;
  for (auto& [id, h] : m.bodies) {
    if (!h->simulated() || h->rb->interpolation != RigidbodyInterpolation::Interpolate) continue;
    Transform& t = h->go->transform();
    if (t.localPosition() != h->writtenLocalPos || t.localRotation() != h->writtenLocalRot) continue;  // teleported
    Vec2 pos = h->prevPos + (h->curPos - h->prevPos) * alpha;
    float angle = h->prevAngle + (h->curAngle - h->prevAngle) * alpha;
    m.WriteBack(*h, pos, angle);
  }
}

// --- queries ----------------------------------------------------------------------------

std::vector<Collider2D*> PhysicsWorld2D::Overlap(Probe probe, Vec2 center, Vec2 size, float angleDegrees,
                                                 LayerMask mask, bool firstOnly) {
  std::vector<Collider2D*> out;
  Impl& m = *impl_;
  m.SyncAll();
  b2CircleShape circle;
  b2PolygonShape box;
  const b2Shape* shape = nullptr;
  b2Transform identity;
  identity.SetIdentity();
  b2AABB aabb;
  if (probe == Probe::Point) {
    aabb.lowerBound = B2(center) - b2Vec2(1e-3f, 1e-3f);
    aabb.upperBound = B2(center) + b2Vec2(1e-3f, 1e-3f);
  } else if (probe == Probe::Circle) {
    if (!(size.x >= 0)) return out;
    circle.m_p = B2(center);
    circle.m_radius = size.x;
    shape = &circle;
  } else {
    if (!(size.x >= 0 && size.y >= 0)) return out;
    box.SetAsBox(std::max(size.x * 0.5f, 1e-4f), std::max(size.y * 0.5f, 1e-4f), B2(center), angleDegrees * kDeg2Rad);
    shape = &box;
  }
  if (shape) shape->ComputeAABB(&aabb, identity, 0);
  FixtureList list;
  m.world.QueryAABB(&list, aabb);
  m.sensorWorld.QueryAABB(&list, aabb);
  std::map<ObjectId, Collider2D*> hits;
  for (b2Fixture* f : list.found) {
    ColliderHost2D* r = RecOf(f);
    if (!r || hits.count(r->id)) continue;
    GameObject& go = r->c->gameObject();
    if (go.isDestroyed() || !mask.Contains(go.layer)) continue;
    bool hit = false;
    if (!shape) {
      hit = f->TestPoint(B2(center));
    } else {
      for (int child = 0; child < f->GetShape()->GetChildCount() && !hit; ++child)
        hit = b2TestOverlap(shape, 0, f->GetShape(), child, identity, f->GetBody()->GetTransform());
    }
    if (hit) hits.emplace(r->id, r->c);
  }
  for (auto& [id, c] : hits) {
    out.push_back(c);
    if (firstOnly) break;
  }
  return out;
}

// --- body access ------------------------------------------------------------------------

Vec2 PhysicsWorld2D::Velocity(const Rigidbody2D& rb) const { return V(rb.host_->body->GetLinearVelocity()); }

void PhysicsWorld2D::SetVelocity(Rigidbody2D& rb, Vec2 v) { rb.host_->body->SetLinearVelocity(B2(v)); }

float PhysicsWorld2D::AngularVelocity(const Rigidbody2D& rb) const {
  return rb.host_->body->GetAngularVelocity() * kRad2Deg;
}

void PhysicsWorld2D::SetAngularVelocity(Rigidbody2D& rb, float degreesPerSecond) {
  rb.host_->body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void PhysicsWorld2D::AddForce(Rigidbody2D& rb, Vec2 f, bool impulse) {
  b2Body& body = *rb.host_->body;
  if (body.GetType() != b2_dynamicBody) return;
  if (impulse)
    body.ApplyLinearImpulseToCenter(B2(f), true);
  else
    body.ApplyForceToCenter(B2(f), true);
}

void PhysicsWorld2D::AddTorque(Rigidbody2D& rb, float t, bool impulse) {
  b2Body& body = *rb.host_->body;
  if (body.GetType() != b2_dynamicBody) return;
  if (impulse)
    body.ApplyAngularImpulse(t, true);
  else
    body.ApplyTorque(t, true);
}

Vec2 PhysicsWorld2D::Position(const Rigidbody2D& rb) const { return V(rb.host_->body->GetPosition()); }

float PhysicsWorld2D::Rotation(const Rigidbody2D& rb) const { return rb.host_->body->GetAngle() * kRad2Deg; }

bool PhysicsWorld2D::IsSleeping(const Rigidbody2D& rb) const { return !rb.host_->body->IsAwake(); }

void PhysicsWorld2D::WakeUp(Rigidbody2D& rb) { rb.host_->body->SetAwake(true); }

}  // namespace eng
