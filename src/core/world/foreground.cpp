#include "src/core/world/foreground.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/field_sink.h"
#include "engine/core/math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/render/sprite_renderer.h"
#include "src/core/world/room_layout.h"
#include "src/core/world/world.h"

namespace Pelkin {
namespace {
// Pictures drawn beyond the room's ends, so a widened room never shows the void.
constexpr float kBeyond = 16;
// Side wall picture: 300 x 1100 px, spanning the floor's bottom edge to the top of the wall.
constexpr float kWallWidth = 2.9f;
// Sorting orders of the shell, behind everything that stands in the room.
constexpr int kBackWallOrder = -20, kFloorOrder = -10, kSideWallOrder = -5;
// Bounds that keep the tiling finite: the widest room there can be, the narrowest tile, and a
// ceiling on the tiles of one strip.
constexpr float kMaxExtent = World::kMaxCoordinate + 8, kMinTileWidth = 1;
constexpr int kMaxTiles = 4096;

void Tile(eng::GameObject* parent, const std::string& name, const char* sprite, float x, float width, float y0,
          float y1, float z, int order) {
  eng::GameObject* t = eng::GameObject::Create(name, parent);
  t->transform().SetLocalPosition({x + width / 2, y0, z});
  auto* sr = t->AddComponent<eng::SpriteRenderer>();
  sr->sprite = sprite;
  sr->size = {width + 0.02f, y1 - y0};  // a hair of overlap hides seams between tiles
  sr->pivot = {0.5f, 0};
  sr->sortingOrder = order;
}

eng::GameObject* SideWall(eng::GameObject* parent, const char* name, const char* sprite, float pivotX) {
  const RoomLayout& L = RoomLayout::Get();
  eng::GameObject* wall = eng::GameObject::Create(name, parent);
  auto* sr = wall->AddComponent<eng::SpriteRenderer>();
  sr->sprite = sprite;
  sr->size = {kWallWidth, L.wallTopY - L.floorBottomY};
  // The wall object stands at y 2.1 (World::ExtendRoom); the picture spans the whole view height.
  sr->pivot = {pivotX, (2.1f - L.floorBottomY) / (L.wallTopY - L.floorBottomY)};
  sr->sortingOrder = kSideWallOrder;
  return wall;
}
}  // namespace

void Foreground::DescribeFields(eng::FieldSink& out) const {
  out.Add("tiledLeft", tiledLeft_);
  out.Add("tiledRight", tiledRight_);
}

void Foreground::BuildColliders() {
  const RoomLayout& L = RoomLayout::Get();
  const float length = sceneLength, depth = sceneDepth;
  // How far the leaning side walls reach in at the back.
  const float o = std::tan(-sideWallAngle * eng::kDeg2Rad) * depth * 10;
  const float width = 10 * length - 2 * o + 40;
  auto box = [this](const char* name, eng::Vec3 size, eng::Vec3 center, int layer) {
    eng::GameObject* obj = eng::GameObject::Create(name, &gameObject());
    obj->layer = layer;
    auto* c = obj->AddComponent<eng::BoxCollider>();
    c->size = size;
    c->center = center;
    return obj;
  };
  // The ground is the floor's plane (it rises towards the back), 20 units thick beneath it: the
  // floor-height ray stops on it and thrown things land on it.
  const float slopeDeg = std::atan(L.floorSlope) * eng::kRad2Deg;
  const float midZ = L.backWallZ / 2;
  eng::GameObject* ground = box("BottomCollider", {width, 20, 60}, {0, -10, 0}, eng::Layers::Ground);
  ground->transform().SetLocalPosition({0, L.FloorY(midZ), midZ});
  ground->transform().SetLocalRotation(eng::Quat::Euler(-slopeDeg, 0, 0));
  // Animals land on "Bottom" and turn back at "Bounds".
  ground->tag = "Bottom";
  eng::GameObject* back = box("BackCollider", {width, 60, 20}, {0, 10, 10 * depth + 10}, eng::Layers::Default);
  // Nothing thrown, dragged or crowded leaves the floor at the front either.
  eng::GameObject* front = box("FrontCollider", {width, 60, 20}, {0, 10, L.frontBoundZ - 10}, eng::Layers::Default);
  back->tag = front->tag = "Bounds";
  spans_ = {ground, back, front};
  // The side bounds stand at the side walls and move with them (PlaceSideBounds).
  eng::GameObject* left = box("LeftCollider", {20, 60, 60}, {-10, 0, 0}, eng::Layers::Default);
  eng::GameObject* right = box("RightCollider", {20, 60, 60}, {10, 0, 0}, eng::Layers::Default);
  left->tag = right->tag = "Bounds";
  leftBound_ = left;
  rightBound_ = right;
}

void Foreground::PlaceSideBounds(float left, float right) {
  const float inset = RoomLayout::Get().wallInnerInset;
  // The floor and the back and front bounds reach well past both walls, however wide the room.
  for (const auto& ref : spans_)
    if (eng::GameObject* o = ref.Get()) {
      o->transform().EditLocalPosition().x = (right - left) / 2;
      if (auto* c = o->GetComponent<eng::BoxCollider>()) c->size.x = std::max(c->size.x, left + right + 40);
    }
  // Each box's centre is offset by half its thickness: its inner face is at the origin.
  if (eng::GameObject* b = leftBound_.Get()) b->transform().SetLocalPosition({inset - left, 0, 0});
  if (eng::GameObject* b = rightBound_.Get()) b->transform().SetLocalPosition({right - inset, 0, 0});
}

void Foreground::Build(World& world) {
  BuildColliders();
  // The inner edge of each wall meets the back wall kSideWallReach inside the wall's position.
  eng::GameObject* left =
      SideWall(&gameObject(), "LeftWall", "art/room/side_wall_left.svg", 1 - World::kSideWallReach / kWallWidth);
  eng::GameObject* right =
      SideWall(&gameObject(), "RightWall", "art/room/side_wall_right.svg", World::kSideWallReach / kWallWidth);
  world.leftWall = left;
  world.rightWall = right;
  world.ExtendRoom();
  Retile(world.roomWidthLeft, world.roomWidthRight);
  PlaceSideBounds(world.roomWidthLeft, world.roomWidthRight);
}

void Foreground::LateUpdate() {
  const World* world = World::instance;
  const float left = world ? world->roomWidthLeft : RoomDefaults::kRoomWidthLeft, right = world ? world->roomWidthRight : RoomDefaults::kRoomWidthRight;
  if (left == tiledLeft_ && right == tiledRight_) return;
  Retile(left, right);
  PlaceSideBounds(left, right);
}

void Foreground::Retile(float roomLeft, float roomRight) {
  if (eng::GameObject* old = tiles_.Get()) eng::GameObject::Destroy(old);
  tiledLeft_ = roomLeft;
  tiledRight_ = roomRight;
  // The room's size is bounded by World::kMaxCoordinate; these bounds hold for any input.
  const float left = std::isfinite(roomLeft) ? std::clamp(roomLeft, 0.0f, kMaxExtent) : 0;
  const float right = std::isfinite(roomRight) ? std::clamp(roomRight, 0.0f, kMaxExtent) : 0;
  eng::GameObject* tiles = eng::GameObject::Create("Tiles", &gameObject());
  tiles_ = tiles;

  const RoomLayout& L = RoomLayout::Get();
  const float floorTop = L.FloorY(L.backWallZ);
  // A tile width from a bad layout file would make tiles without end.
  const float tileW = std::isfinite(L.floorTileWidth) ? std::max(L.floorTileWidth, kMinTileWidth) : 24.0f;
  const float floorW = tileW, wallW = tileW * 0.75f;
  // Inside the room: the normal pictures, from wall to wall, tiled from the centre outwards so the
  // pattern does not shift when the room grows.
  // Tiles are counted in whole numbers, so the loop ends whatever the room's size and the tile
  // width (a float position stepped by w stops moving once it is large enough).
  auto strip = [&](const char* name, const char* inside, const char* beyond, float w, float y0, float y1, float z,
                   int order) {
    const int first = static_cast<int>(-std::ceil((left + kBeyond) / w));
    const int end = std::min(first + kMaxTiles, static_cast<int>(std::ceil((right + kBeyond) / w)));
    for (int k = first, i = 0; k < end; ++k, ++i) {
      const float x = static_cast<float>(k) * w;
      const bool in = x + w > -left && x < right;
      Tile(tiles, std::string(name) + std::to_string(i), in ? inside : beyond, x, w, y0, y1, z, order);
    }
  };
  strip("BackWall", "art/room/back_wall.svg", "art/room/back_wall_side.svg", wallW, floorTop, L.wallTopY,
        L.backWallZ + 2, kBackWallOrder);
  strip("Floor", "art/room/floor.svg", "art/room/floor_side.svg", floorW, L.floorBottomY, floorTop, L.backWallZ + 1,
        kFloorOrder);
}

}  // namespace Pelkin
