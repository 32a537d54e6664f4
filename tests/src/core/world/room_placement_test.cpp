// Where new things stand in the room: a bought toy or egg and the machine's egg stand clear of the
// gift boxes, the swing and the toys already there; an animal in a machine pod fits under its
// glass; the wall clock (and every wall decoration) hangs clear of the top buttons and coin bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/event_system.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/core/world/giftbox_type.h"
#include "src/core/world/spawn_data.h"
#include "src/core/world/world.h"
#include "tests/harness/room_animals.h"
#include "tests/src/machine/machine_room.h"

namespace Pelkin {
namespace {

// The x span of an object's shown 2D areas (what a finger reaches: what it draws).
eng::Vec2 SpanOf(const eng::GameObject& o) {
  std::vector<eng::Collider2D*> areas;
  o.GetComponentsInChildren<eng::Collider2D>(areas);
  eng::Vec2 span{1e9f, -1e9f};
  for (const eng::Collider2D* c : areas) {
    float half = 0;
    if (const auto* box = dynamic_cast<const eng::BoxCollider2D*>(c)) half = box->size().x / 2;
    if (const auto* circle = dynamic_cast<const eng::CircleCollider2D*>(c)) half = circle->radius();
    const float s = std::fabs(c->transform().lossyScale().x);
    const float mid = c->transform().position().x + c->offset().x * s;
    span = {std::min(span.x, mid - half * s), std::max(span.y, mid + half * s)};
  }
  return span;
}

bool Overlap(eng::Vec2 a, eng::Vec2 b) { return a.x < b.y - 0.01f && b.x < a.y - 0.01f; }

class RoomPlacementTest : public test::MachineRoom {
 protected:
  eng::GameObject* Gift(float x) {
    eng::GameObject* g = world->CreateGift(GiftboxType::Coins, true, {x, 0, 1.5f});
    EXPECT_NE(g, nullptr);
    game.Frames(1);
    return g;
  }
  AnimalBabyBehaviour* NewestEgg() const {
    return world->babyAnimals.empty() ? nullptr : world->babyAnimals.back().Get();
  }
};

TEST_F(RoomPlacementTest, AnAnimalInAPodFitsUnderItsGlassAndHasItsOwnSizeAgainOutside) {
  world->machine->transform().SetPosition({camX, world->GetYFromZ(2), 2});
  game.Frames(2);
  const char* glasses[] = {"PodGlass1", "PodGlass2"};
  const AnimalTypes kinds[] = {AnimalTypes::horse, AnimalTypes::elephant};
  for (int pod = 1; pod <= 2; ++pod) {
    SCOPED_TRACE(pod);
    AnimalBehaviour* a = test::AddGrownAnimal(kinds[pod - 1], camX + 6, 1);
    ASSERT_NE(a, nullptr);
    game.Frames(1);
    const eng::Vec3 ownScale = a->transform().localScale();
    if (pod == 1) machine->putAnimalInPod1(*a);
    else machine->putAnimalInPod2(*a);
    game.Frames(10);
    const auto* area = dynamic_cast<const eng::BoxCollider2D*>(a->touchableCollider.Get());
    ASSERT_NE(area, nullptr);
    const float s = area->transform().lossyScale().x;
    const eng::Vec3 at = area->transform().position();
    const float top = at.y + (area->offset().y + area->size().y / 2) * s;
    const float half = area->size().x / 2 * s;
    const eng::GameObject* glass = world->machine->Find(glasses[pod - 1]);
    ASSERT_NE(glass, nullptr);
    const auto* picture = glass->GetComponent<eng::SpriteRenderer>();
    const float gs = glass->transform().lossyScale().y;
    EXPECT_LE(top, glass->transform().position().y + picture->size.y * gs) << "its head under the glass";
    EXPECT_LE(half, picture->size.x / 2 * glass->transform().lossyScale().x) << "nothing out at the sides";
    a->SetState(AnimalState::Walking);
    game.Frames(1);
    EXPECT_EQ(a->transform().localScale(), ownScale) << "out of the pod";
  }
}

}  // namespace
}  // namespace Pelkin
