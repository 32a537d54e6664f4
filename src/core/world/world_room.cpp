// The room's geometry: its width and walls, placing bought objects and new eggs, where adults walk
// next, and the camera clamp.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/construction.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/animal_behaviour.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/camera_movement.h"
#include "src/core/world/room_layout.h"
#include "src/core/world/saveable.h"
#include "src/core/world/scale_by_z.h"
#include "src/core/world/spawn_data.h"
#include "src/core/world/world.h"
#include "src/shop/decoratable.h"
#include "src/shop/decorate_object.h"
#include "src/shop/items_display.h"
#include "src/shop/painting.h"
#include "src/ui/dev/dev_spawn_panel.h"
#include "src/toys/toy_ball.h"
#include "src/toys/toy_base.h"
#include "src/ui/trophies/trophies.h"

namespace Pelkin {
namespace {
// The room always reaches this far beyond its outermost contents, and is at least 8 + 4 wide.
constexpr float kRoomMargin = 4;
constexpr float kMinRoomExtent = 8;
// Side walls stand one unit inside the room's ends, on the back of the floor.
constexpr float kWallY = 2.1f, kWallZ = 5;
// Half the machine's width with its pods, units.
constexpr float kMachineHalfWidth = 3;

// Multiplying before dividing keeps integer screen sizes from being divided by each other. An
// orthographicSize of 5 on a 1920 by 1080 screen gives about 8.89.
float HalfViewWidth(const eng::Camera& cam) { return cam.orthographicSize * eng::Screen::kWidth / eng::Screen::kHeight; }

void PlaceWall(eng::GameObject* wall, float x) {
  if (wall) wall->transform().SetLocalPosition({x, kWallY, kWallZ});
}

// What a newly placed object needs to come back after a restart.
void MakeSaveable(eng::GameObject& obj, const std::string& key, eng::Vec3 pos) {
  World::SavePosition(key, pos);
  obj.AddComponent<Saveable>()->key = key;
}
}  // namespace

// The range starts at {0, 0}, so it takes in the room's origin: paintings at 3 and 11 give {0,
// 11}, and no paintings give {0, 0}.
eng::Vec2 World::GetPaintingsMinMax() const {
  eng::Vec2 r{0, 0};
  for (const auto& ref : paintings) {
    const Painting* p = ref.Get();
    // A painting marked willDestroy can still be reached through its reference, so it is skipped
    // by its flag. Otherwise it would go on holding the room wide.
    if (!p || p->willDestroy) continue;
    const float x = p->transform().position().x;
    r.x = std::min(r.x, x);
    r.y = std::max(r.y, x);
  }
  return r;
}

eng::Vec2 World::GetClothingRackMinMax() const {
  // The clothes rack joins with the toys.
  return {0, 0};
}

eng::Vec2 World::GetMachineMinMax() const {
  // The machine stands wholly inside the room, wherever decorating puts it.
  const eng::GameObject* m = machine.Get();
  if (!m) return {0, 0};
  const float x = m->transform().position().x;
  return {x - kMachineHalfWidth, x + kMachineHalfWidth};
}

// Toys count by their centre, without the half width that the machine's range adds; the room's
// margin has to cover the rest.
eng::Vec2 World::GetToysMinMax() const {
  eng::Vec2 r{0, 0};
  for (const auto& t : toys)
    if (const eng::GameObject* o = t.Get()) {
      r.x = std::min(r.x, o->transform().position().x);
      r.y = std::max(r.y, o->transform().position().x);
    }
  return r;
}

// Returns two positive distances from x = 0, left in x and right in y, without the margin.
// Contents from -10.7 to 9.2 are cut toward zero to -10 and 9, giving {10, 9}; the part cut off,
// under one unit, comes out of the margin ExtendRoom adds.
eng::Vec2 World::GetRoomWidth() const {
  const ItemsDisplay* items = ItemsDisplay::instance;
  const Trophies* shelf = trophies.Get();
  const eng::Vec2 ranges[] = {items ? items->GetMinMax() : eng::Vec2{0, 0}, shelf ? shelf->GetMinMax() : eng::Vec2{0, 0},
                              GetPaintingsMinMax(), GetGiftsMinMax(), GetClothingRackMinMax(), GetMachineMinMax(),
                              GetToysMinMax()};
  float lo = -kMinRoomExtent, hi = kMinRoomExtent;
  for (eng::Vec2 r : ranges) {
    // Contents are kept within kMaxCoordinate; the bound also holds for anything that slipped by.
    if (std::isfinite(r.x)) lo = std::min(lo, std::trunc(std::max(r.x, -kMaxCoordinate)));
    if (std::isfinite(r.y)) hi = std::max(hi, std::trunc(std::min(r.y, kMaxCoordinate)));
  }
  return {std::fabs(lo), std::fabs(hi)};
}

// Works the widths out afresh from the contents, so the room can shrink as well as grow. A left
// extent of 10 gives roomWidthLeft = 14 and a wall at x = -13. The widths are stored as positive
// distances, hence the change of sign for the left wall.
void World::ExtendRoom() {
  const eng::Vec2 width = GetRoomWidth();
  roomWidthLeft = width.x + kRoomMargin;
  roomWidthRight = width.y + kRoomMargin;
  PlaceWall(leftWall.Get(), 1 - roomWidthLeft);
  PlaceWall(rightWall.Get(), roomWidthRight - 1);
  // A room that became narrower must not leave the camera looking past its new ends.
  if (const eng::Camera* cam = gameCamera.Get()) MoveCameraTo(cam->transform().localPosition().x);
}

// Returns the left and right x between which the back wall is free, kSideWallReach in from each
// side wall. A missing wall is replaced by the x at which ExtendRoom would have put it.
eng::Vec2 World::BackWallSpan() const {
  const eng::GameObject* l = leftWall.Get();
  const eng::GameObject* r = rightWall.Get();
  return {(l ? l->transform().position().x : 1 - roomWidthLeft) + kSideWallReach,
          (r ? r->transform().position().x : roomWidthRight - 1) - kSideWallReach};
}

float World::ClampIntoRoom(float x, float inset) const {
  const float lo = inset - roomWidthLeft, hi = roomWidthRight - inset;
  // An inset too large for the room turns the bounds round, and std::clamp is undefined for lo >
  // hi, so the middle is returned first. Widths 12 and 16 with inset 2 allow -10 to 14; with inset
  // 15 the bounds are 3 and 1, and the result is 2.
  if (lo > hi) return (lo + hi) / 2;
  // NaN would pass through std::clamp unchanged. It and infinities are treated as 0, then brought
  // within the bounds.
  return std::isfinite(x) ? std::clamp(x, lo, hi) : std::clamp(0.0f, lo, hi);
}

// Makes room for an x that the contents don't account for yet. The widening lasts until the next
// ExtendRoom, which measures the contents again. With a left width of 12, x = -15 raises it to 19
// and puts the wall at -18, the same one unit inside the end.
void World::ExtendRoomWidth(float x) {
  ExtendRoom();
  // ExtendRoom leaves both widths at 12 or more, so one x can't be within the margin of both ends
  // and a single branch is enough.
  if (x - kRoomMargin < -roomWidthLeft) {
    roomWidthLeft = kRoomMargin - x;
    PlaceWall(leftWall.Get(), x - 3);
  } else if (x + kRoomMargin > roomWidthRight) {
    roomWidthRight = x + kRoomMargin;
    PlaceWall(rightWall.Get(), x + 3);
  }
}

// Changes x alone and passes it through CameraMovement::ClampX, so callers may ask for a place
// beyond the limits. ExtendRoom relies on this when it hands back the camera's own x.
void World::MoveCameraTo(float x) {
  eng::Camera* cam = gameCamera.Get();
  if (!cam) return;
  eng::Vec3 p = cam->transform().localPosition();
  p.x = CameraMovement::ClampX(x);
  cam->transform().SetLocalPosition(p);
}

AnimalData World::NewEggRecord(AnimalTypes kind) {
  AnimalData record;
  record.Init(kind, AnimalLifeTypes::Egg);
  // The number saved under the kind's name and the record's id must be the same animalId, so the
  // id is advanced after both have been taken.
  SavedData::SetInt(std::string(AnimalTypeName(kind)) + "Number", animalId);
  record.id = animalId;
  AdvanceAnimalId();
  return record;
}

namespace {
constexpr float kEggHalfWidth = 0.8f;  // an egg and its countdown, to either side of its x

// The x span an object's drawn parts cover, from the 2D areas of its shown parts (touch and drop
// areas span what is drawn), at the object's own scale: a gift box still growing in counts at its
// full size. None without any.
std::optional<eng::Vec2> XSpan(const eng::GameObject& o) {
  std::vector<eng::Collider2D*> areas;
  o.GetComponentsInChildren<eng::Collider2D>(areas);
  std::optional<eng::Vec2> span;
  const float s = std::fabs(o.transform().lossyScale().x);
  const float rootX = o.transform().position().x;
  for (const eng::Collider2D* c : areas) {
    if (!c->gameObject().activeInHierarchy()) continue;
    float half = 0;
    if (const auto* box = dynamic_cast<const eng::BoxCollider2D*>(c)) half = box->size().x / 2;
    else if (const auto* circle = dynamic_cast<const eng::CircleCollider2D*>(c)) half = circle->radius();
    else continue;
    float along = 0;  // the area's x from the root, with the parts in between at their own size
    for (const eng::Transform* t = &c->transform(); t && t != &o.transform(); t = t->parent()) along += t->localPosition().x;
    const float mid = rootX + (along + c->offset().x) * s;
    const eng::Vec2 cs{mid - half * s, mid + half * s};
    span = span ? eng::Vec2{std::min(span->x, cs.x), std::max(span->y, cs.y)} : cs;
  }
  return span;
}
}  // namespace

float World::FreeFloorX(float preferred, float halfWidth, const eng::GameObject* except, float reach) const {
  std::vector<eng::Vec2> taken;
  auto add = [&](const eng::GameObject* o) {
    if (!o || o == except || o->isDestroyed() || !o->activeSelf()) return;
    if (std::optional<eng::Vec2> span = XSpan(*o)) taken.push_back(*span);
  };
  for (const auto& t : toys) add(t.Get());
  for (const auto& b : beds) add(b.Get());
  add(machine.Get());
  add(ClothesRack.Get());
  for (const GiftData& g : listGifts.list) add(g.go.Get());
  for (const auto& b : babyAnimals)
    if (const AnimalBabyBehaviour* baby = b.Get()) add(&baby->gameObject());
  constexpr float kGap = 0.2f;  // a little floor between neighbours (and room for depth scaling)
  auto clear = [&](float x) {
    return std::none_of(taken.begin(), taken.end(),
                        [&](eng::Vec2 s) { return x + halfWidth + kGap > s.x && x - halfWidth - kGap < s.y; });
  };
  constexpr float kStep = 0.25f;
  const float inset = 1 + halfWidth;  // the walls stand 1 inside the room's ends
  const float start = ClampIntoRoom(preferred, inset);
  const float lo = std::min(ClampIntoRoom(-1e9f, inset), -reach), hi = std::max(ClampIntoRoom(1e9f, inset), reach);
  for (float d = 0; start - d >= lo || start + d <= hi; d += kStep) {
    if (start + d <= hi && clear(start + d)) return start + d;
    if (start - d >= lo && clear(start - d)) return start - d;
  }
  return start;
}

float World::GetEggXPos() const {
  for (float p : eggPositions)
    if (FreeFloorX(p, kEggHalfWidth) == ClampIntoRoom(p, 1 + kEggHalfWidth)) return p;
  return FreeFloorX(0, kEggHalfWidth);
}

namespace {
// Moves a newly bought object along the floor to the nearest place where it stands clear of the
// others (its x span taken from its own drawn parts), and stores that place.
void PlaceClear(World& w, eng::GameObject& obj) {
  const std::optional<eng::Vec2> span = XSpan(obj);
  if (!span) return;
  eng::Vec3 p = obj.transform().position();
  const float mid = (span->x + span->y) / 2, half = (span->y - span->x) / 2;
  // Toys, beds and the machine may stand beyond the walls: the room widens to them.
  p.x += w.FreeFloorX(mid, half, &obj, World::kMaxToyX - half) - mid;
  obj.transform().SetPosition(p);
  if (const Saveable* s = obj.GetComponent<Saveable>()) World::SavePosition(s->key, p);
  w.ExtendRoom();
}
}  // namespace

eng::GameObject* World::SpawnObject(const SpawnData& data) {
  if (data.spawnType == SpawnType::MatchingMachine && machine) return nullptr;
  SoundController::Play(Sounds::Buy);
  eng::Camera* cam = gameCamera.Get();
  const float x = data.spawnType == SpawnType::Animal ? GetEggXPos() : (cam ? cam->transform().position().x : 0);
  const eng::Vec3 pos{x, GetYFromZ(0.5f), 0.5f};
  eng::GameObject* obj = eng::Templates::Create(data.templateName, pos, gameParent.Get());
  if (!obj) return nullptr;  // Templates logged the unknown name

  bool placeIt = false;  // the player places the new object in decoration mode
  switch (data.spawnType) {
    case SpawnType::Animal: {
      const AnimalData record = NewEggRecord(data.animalType);
      MoveCameraTo(x);
      if (auto* baby = obj->GetComponent<AnimalBabyBehaviour>()) baby->SetRecord(record);
      break;
    }
    case SpawnType::Toy:
    case SpawnType::ToyNoDecorate: {
      placeIt = data.spawnType == SpawnType::Toy;
      toys.emplace_back(obj);
      const std::string key(ToyTypeName(data.toyType));
      SavedData::SetInt(key, 1);
      MakeSaveable(*obj, key, pos);
      Decoratable::Attach(*obj, SpawnType::Toy, data.templateName);
      break;
    }
    case SpawnType::Bed: {
      placeIt = true;
      beds.emplace_back(obj);
      const std::string key = "Bed" + std::to_string(data.bedType);
      SavedData::SetInt(key, 1);
      MakeSaveable(*obj, key, pos);
      Decoratable::Attach(*obj, SpawnType::Bed, data.templateName);
      break;
    }
    case SpawnType::MatchingMachine: {
      placeIt = true;
      machine = obj;
      SavedData::SetInt("MatchingMachine", 1);
      MakeSaveable(*obj, "MatchingMachine", pos);
      obj->transform().SetPosition({x, GetYFromZ(3), 3});
      Decoratable::Attach(*obj, SpawnType::MatchingMachine, data.templateName);
      break;
    }
  }
  // Not on top of what already stands there (gift boxes, the swing, other toys); in view for placing.
  if (data.spawnType != SpawnType::Animal) PlaceClear(*this, *obj);
  if (placeIt) MoveCameraTo(obj->transform().position().x);
  // Last, so the copy is made of the object as it now stands.
  if (placeIt) DecorateMode();
  return obj;
}

eng::Vec2 World::newDestinationForAnimal(const AnimalBehaviour* animal) {
  const World* w = instance;
  // A ball that still holds the animals' interest draws those near it.
  if (const ToyBall* b = w ? w->ball.Get() : nullptr; b && animal && b->Attracts(*animal)) {
    const eng::Vec3 p = b->transform().position();
    return {p.x, p.z};
  }
  const float left = w ? w->roomWidthLeft : RoomDefaults::kRoomWidthLeft, right = w ? w->roomWidthRight : RoomDefaults::kRoomWidthRight;
  const float x = eng::Random::Range(2 - left, right - 2);
  const float z = eng::Random::Range(0.4f, 3.0f);
  return {x, z};
}

// Keeps a body of the given radius within the side walls, the front bound and the back wall.
// Sideways the larger of radius and halfWidth counts; in depth the radius alone. If the body is
// wider than the room, x becomes the middle.
eng::Vec3 World::ClampIntoRoom(eng::Vec3 p, float radius, float halfWidth) const {
  const RoomLayout& L = RoomLayout::Get();
  const float side = std::max(radius, halfWidth);
  const float left = L.wallInnerInset - roomWidthLeft + side, right = roomWidthRight - L.wallInnerInset - side;
  p.x = left < right ? eng::Clamp(p.x, left, right) : (left + right) / 2;
  p.z = eng::Clamp(p.z, L.frontBoundZ + radius, L.backWallZ - radius);
  // The floor's height depends on z, so z is clamped first. The point is raised to the floor but
  // not lowered, which lets something held in the air keep its height.
  p.y = std::max(p.y, GetYFromZ(p.z));
  return p;
}

// If the animal overlaps a solid body, tries x places 0.25 to the left, 0.25 to the right, 0.5 to
// the left and so on up to 12 units, and takes the first free one. If none is free the animal
// stays where it is.
void World::MoveClearOfBodies(AnimalBehaviour& animal) const {
  constexpr float kStep = 0.25f, kFarthest = 12;  // world units tried to each side
  const eng::Transform& t = animal.transform();
  const float scale = t.lossyScale().x;
  const float radius = 0.6f * scale;  // the animal's sphere, resting on the floor
  auto blocked = [&](eng::Vec3 feet) {
    const eng::Vec3 centre = feet + eng::Vec3{0, radius, 0};
    for (eng::Collider* c : eng::Physics::OverlapSphere(centre, radius, eng::LayerMask::Of({eng::Layers::Default}),
                                                        eng::QueryTriggers::Ignore)) {
      const eng::GameObject& o = c->gameObject();
      // The animal's own collider would otherwise block each place tried, and the room's "Bounds"
      // are left to ClampIntoRoom.
      if (o.tag == "Bounds" || &o == &animal.gameObject()) continue;
      return &o;
    }
    // The cast gives both returns the same type, which the lambda needs to deduce its result.
    return static_cast<const eng::GameObject*>(nullptr);
  };
  const eng::Vec3 start = t.position();
  const eng::GameObject* inside = blocked(start);
  if (!inside) return;
  for (float d = kStep; d <= kFarthest; d += kStep)
    for (const float side : {-1.0f, 1.0f}) {
      // Steps past a wall are clamped back to it, so the search can't carry the animal out of the
      // room.
      eng::Vec3 p = ClampIntoRoom({start.x + side * d, start.y, start.z}, radius);
      // ClampIntoRoom would keep a start height above the floor; the animal has to stand on it.
      p.y = GetYFromZ(p.z);
      if (blocked(p)) continue;
      eng::Log::Info("Animal " + std::string(AnimalTypeName(animal.data.type)) + " stood inside " + inside->Path() +
                     "; moved to x = " + std::to_string(p.x));
      animal.transform().SetPosition(p);
      return;
    }
}

eng::Vec2 World::newDestinationWithClearPath(const AnimalBehaviour* animal) { return newDestinationForAnimal(animal); }

// Compares the object's position with the view in x alone. An object whose centre is just outside
// counts as out of view even if its edge shows.
bool World::ObjIsInCameraArea(const eng::GameObject& obj) {
  const eng::Camera* cam = eng::Camera::main();
  if (!cam) return false;
  const float dx = std::fabs(obj.transform().position().x - cam->transform().position().x);
  return dx <= HalfViewWidth(*cam);
}

eng::Vec3 World::Parabola(eng::Vec3 start, eng::Vec3 end, float height, float t) {
  // Weighted form: exactly start at t = 0 and exactly end at t = 1.
  eng::Vec3 p = start * (1 - t) + end * t;
  // The added arc is 0 at both ends and reaches height at t = 0.5. With height 2, t = 0.25 adds 4
  // * 2 * 0.25 * 0.75 = 1.5.
  p.y += 4 * height * t * (1 - t);
  return p;
}

void World::InitShopFake(eng::GameObject* canvas, eng::GameObject* buttons) {
  spawnList = DevSpawnPanel::Create(canvas, buttons);
}

void World::ShopFake() {
  if (DevSpawnPanel* panel = spawnList.Get()) panel->Toggle();  // its open and close play the click
}

void World::DecorateMode() {
  decorateMode = !decorateMode;
  SoundController::Play(Sounds::ButtonClick);
  if (auto* g = uiDecorate.Get()) g->SetActive(decorateMode);
  if (auto* g = uiNoDecorate.Get()) g->SetActive(!decorateMode);
  eng::GameObject* live = gameParent.Get();
  if (decorateMode) {
    std::vector<Decoratable*> movable;
    if (live) live->GetComponentsInChildren<Decoratable>(movable);
    if (live) live->SetActive(false);
    for (Decoratable* d : movable)
      if (d->spawnType != SpawnType::Animal) SpawnDecorateObject(d->templateName, d->gameObject());
    return;
  }
  if (live) live->SetActive(true);
  eng::GameObject* copies = decorateParent.Get();
  if (!copies) return;
  for (const auto& child : copies->children()) {
    eng::GameObject& copy = *child;
    if (copy.isDestroyed()) continue;
    const DecorateObject* placed = copy.GetComponent<DecorateObject>();
    eng::GameObject* original = placed ? placed->originalTransform.Get() : nullptr;
    if (original) {
      const eng::Vec3 by = copy.transform().position() - original->transform().position();
      original->transform().SetPosition(copy.transform().position());
      std::vector<ToyBase*> rides;
      original->GetComponentsInChildren<ToyBase>(rides, true);
      for (ToyBase* t : rides) t->MovedBy(by);
      const ScaleByZ* copyScale = copy.GetComponentInChildren<ScaleByZ>(true);
      ScaleByZ* realScale = original->GetComponentInChildren<ScaleByZ>(true);
      if (copyScale && realScale) realScale->transform().SetLocalScale(copyScale->transform().localScale());
      // Stored now: a quit right after placing must not lose the place.
      if (const Saveable* s = original->GetComponent<Saveable>()) SavePosition(s->key, original->transform().position());
    }
    eng::GameObject::Destroy(&copy);
  }
}

eng::GameObject* World::SpawnDecorateObject(const std::string& templateName, eng::GameObject& original) {
  eng::Construction scope;  // the real object's behaviour on the copy never wakes
  const eng::Vec3 at = original.transform().position();
  eng::GameObject* copy = eng::Templates::Create(templateName, at, decorateParent.Get());
  if (!copy) return nullptr;
  copy->transform().SetPosition(at);
  copy->transform().SetLocalRotation(eng::Quat{});
  // Runs before DecorateObject is added, so the new component isn't among those it deals with.
  DecorateObject::MakeInert(*copy);
  auto* placed = copy->AddComponent<DecorateObject>();
  // DecorateMode follows this link to write the copy's place back. It is set before Hook, so the
  // copy already knows its original there.
  placed->originalTransform = &original;
  placed->Hook();
  return copy;
}

}  // namespace Pelkin
