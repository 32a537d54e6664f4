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
  // The areas are gathered from the children too, so an object made of several parts is measured
  // as a whole.
  std::vector<eng::Collider2D*> areas;
  o.GetComponentsInChildren<eng::Collider2D>(areas);
  // Starts inside out, so the first area sets both ends. An object without areas keeps this span,
  // and Overlap then reports false against any normal span.
  eng::Vec2 span{1e9f, -1e9f};
  for (const eng::Collider2D* c : areas) {
    // Stays 0 for a collider that is neither box nor circle, which then adds just its centre
    // point.
    float half = 0;
    if (const auto* box = dynamic_cast<const eng::BoxCollider2D*>(c)) half = box->size().x / 2;
    if (const auto* circle = dynamic_cast<const eng::CircleCollider2D*>(c)) half = circle->radius();
    // The absolute value keeps the width positive for an object mirrored by a negative scale.
    // Example: position 3, offset 0.4, box width 2 and scale 0.5 give a middle of 3.2 and a span
    // from 2.7 to 3.7.
    const float s = std::fabs(c->transform().lossyScale().x);
    const float mid = c->transform().position().x + c->offset().x * s;
    span = {std::min(span.x, mid - half * s), std::max(span.y, mid + half * s)};
  }
  return span;
}

// Forgives up to 0.01 of shared width, so neighbours that touch are not reported: 0..1 and
// 0.995..2 pass, 0..1 and 0.98..2 overlap.
bool Overlap(eng::Vec2 a, eng::Vec2 b) { return a.x < b.y - 0.01f && b.x < a.y - 0.01f; }

// Adds to the machine room a way to put down gift boxes as obstacles and to reach the egg made
// last. The placement test measures with SpanOf and Overlap, so what counts is the touch areas,
// not the objects' origins.
class RoomPlacementTest : public test::MachineRoom {
 protected:
  // Uses EXPECT_NE because a function with a return value can't use the fatal ASSERT_ macros; on
  // failure the caller receives null.
  eng::GameObject* Gift(float x) {
    eng::GameObject* g = world->CreateGift(GiftboxType::Coins, true, {x, 0, 1.5f});
    EXPECT_NE(g, nullptr);
    game.Frames(1);
    return g;
  }
  // New eggs are added at the back of the list. Returns null while there are none.
  AnimalBabyBehaviour* NewestEgg() const {
    return world->babyAnimals.empty() ? nullptr : world->babyAnimals.back().Get();
  }
};

TEST_F(RoomPlacementTest, ABoughtToyOrEggAndTheMachinesEggStandClearOfWhatAlreadyStandsThere) {
  world->machine->transform().SetPosition({camX + 9, world->GetYFromZ(3), 3});  // out of the way
  // Gift boxes where the first eggs would go and where the camera looks.
  std::vector<eng::GameObject*> gifts;
  for (float x : {world->eggPositions[0], world->eggPositions[1], camX}) gifts.push_back(Gift(x));
  game.Frames(2);
  // Reports without stopping, so one run names each box the object stands on.
  auto clearOfGifts = [&](const eng::GameObject& o, const char* what) {
    for (const eng::GameObject* g : gifts)
      EXPECT_FALSE(Overlap(SpanOf(o), SpanOf(*g))) << what << " on the gift box at " << g->transform().position().x;
  };

  test::AddEgg(AnimalTypes::cow);
  game.Frames(2);
  ASSERT_NE(NewestEgg(), nullptr);
  clearOfGifts(NewestEgg()->gameObject(), "a bought egg");

  // Template name and toy type are separate fields and must agree, so both are taken from the same
  // ToyType value.
  SpawnData toy;
  toy.spawnType = SpawnType::ToyNoDecorate;
  toy.templateName = world->templatesToys[static_cast<size_t>(ToyType::Trampoline)];
  toy.toyType = ToyType::Trampoline;
  eng::GameObject* trampoline = world->SpawnObject(toy);
  ASSERT_NE(trampoline, nullptr);
  game.Frames(2);
  clearOfGifts(*trampoline, "a bought toy");
  // No egg has been added since the bought one, so NewestEgg() still returns it.
  EXPECT_FALSE(Overlap(SpanOf(*trampoline), SpanOf(NewestEgg()->gameObject())))
      << "the toy on the egg " << SpanOf(*trampoline).x << " " << SpanOf(*trampoline).y << " egg "
      << SpanOf(NewestEgg()->gameObject()).x << " " << SpanOf(NewestEgg()->gameObject()).y;
  // A second toy bought at the same spot stands beside the first, not on it.
  toy.templateName = world->templatesToys[static_cast<size_t>(ToyType::RockingHorse)];
  // The SpawnData is reused with only name and type changed, so the second toy asks for the same
  // place as the first.
  toy.toyType = ToyType::RockingHorse;
  eng::GameObject* horse = world->SpawnObject(toy);
  ASSERT_NE(horse, nullptr);
  game.Frames(2);
  EXPECT_FALSE(Overlap(SpanOf(*horse), SpanOf(*trampoline)));
  clearOfGifts(*horse, "the second toy");

  // The machine's egg, after a run.
  AnimalBehaviour* cat = InPod(1, AnimalTypes::cat);
  // A cat and a puppy are expected to give a hamster, which sets the machine's egg apart from the
  // cow egg bought earlier.
  AnimalBehaviour* puppy = InPod(2, AnimalTypes::puppy);
  ASSERT_TRUE(cat && puppy);
  machine->BeginMatching();
  ASSERT_TRUE(game.RunUntil([&] { return !machine->working; }, 3));
  game.Frames(2);
  AnimalBabyBehaviour* made = NewestEgg();
  ASSERT_NE(made, nullptr);
  // Proves that the newest egg really is the machine's; otherwise the checks below would measure
  // the cow egg again.
  ASSERT_EQ(made->data.type, AnimalTypes::hamster);
  clearOfGifts(made->gameObject(), "the machine's egg");
  EXPECT_FALSE(Overlap(SpanOf(made->gameObject()), SpanOf(*trampoline)));
  EXPECT_FALSE(Overlap(SpanOf(made->gameObject()), SpanOf(*horse)));
}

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
    // Taken before the animal enters the pod, as the reference for the size it must regain.
    const eng::Vec3 ownScale = a->transform().localScale();
    if (pod == 1) machine->putAnimalInPod1(*a);
    else machine->putAnimalInPod2(*a);
    game.Frames(10);
    const auto* area = dynamic_cast<const eng::BoxCollider2D*>(a->touchableCollider.Get());
    ASSERT_NE(area, nullptr);
    const float s = area->transform().lossyScale().x;
    const eng::Vec3 at = area->transform().position();
    // Upper edge of the touch area, with offset and half height both scaled: y 1, offset 0.5,
    // height 1 and scale 0.8 give 1 + (0.5 + 0.5) * 0.8 = 1.8.
    const float top = at.y + (area->offset().y + area->size().y / 2) * s;
    const float half = area->size().x / 2 * s;
    const eng::GameObject* glass = world->machine->Find(glasses[pod - 1]);
    ASSERT_NE(glass, nullptr);
    const auto* picture = glass->GetComponent<eng::SpriteRenderer>();
    const float gs = glass->transform().lossyScale().y;
    // Adds the full picture height to the glass's position, so the position is taken as the lower
    // edge of the glass.
    EXPECT_LE(top, glass->transform().position().y + picture->size.y * gs) << "its head under the glass";
    // Compares half widths only, which takes the animal to stand in the middle of the glass.
    EXPECT_LE(half, picture->size.x / 2 * glass->transform().lossyScale().x) << "nothing out at the sides";
    // Changing the state is what takes the animal out here; its scale must then come back exactly,
    // not just nearly.
    a->SetState(AnimalState::Walking);
    game.Frames(1);
    EXPECT_EQ(a->transform().localScale(), ownScale) << "out of the pod";
  }
}

TEST_F(RoomPlacementTest, WallDecorationsHangClearOfTheTopButtonsAndTheCoinBarWhereverTheRoomIsScrolled) {
  const eng::EventSystem* events = eng::EventSystem::current();
  ASSERT_NE(events, nullptr);
  for (const char* name : {"DecorClock", "DecorWindow", "DecorLamp", "DecorPicture"}) {
    eng::GameObject* o = game.Find(name);
    ASSERT_NE(o, nullptr) << name;
    // A decoration that isn't shown can't be covered, so it is passed over.
    if (!o->activeSelf()) continue;
    const auto* sr = o->GetComponent<eng::SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    const eng::Vec2 size = sr->WorldSize();
    const eng::Vec3 c = o->transform().position();
    // Scrolls from 8 units left of the decoration to 8 right of it in half-unit steps, because the
    // buttons stay put on the screen while the wall moves beneath them.
    for (float look = c.x - 8; look <= c.x + 8; look += 0.5f) {
      world->MoveCameraTo(look);
      // Probes as fractions of the size, measured from the centre: top middle, both upper corners
      // slightly inset, and the centre itself.
      for (const eng::Vec2 f : {eng::Vec2{0, 0.5f}, {-0.45f, 0.45f}, {0.45f, 0.45f}, {0, 0}}) {
        // The 0.02 taken off the height brings the top probe just inside the picture's edge.
        const eng::Vec3 p{c.x + f.x * size.x, c.y + f.y * size.y - 0.02f, c.z};
        const eng::Vec2 px = world->gameCamera->WorldToScreen(p);
        // Points beyond the sides of the 1920 pixel wide screen can't be under a button.
        if (px.x < 0 || px.x > 1920) continue;
        const eng::GameObject* ui = events->RaycastTop(px);
        EXPECT_EQ(ui, nullptr) << name << " under " << (ui ? ui->Path() : "") << " with the camera at " << look;
      }
    }
  }
}

}  // namespace
}  // namespace Pelkin
