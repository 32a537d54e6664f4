// What a dragged adult is handed to when the finger lets go, in the real room: a bed's first free
// seat, a free machine pod under the finger (adults only), a toy through its drop area or its
// touchable, or nothing at all on empty floor.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "src/input/collideable.h"
#include "src/input/hover_feedback.h"
#include "src/input/touchable.h"
#include "src/machine/machine.h"
#include "tests/src/care/bed_test_room.h"
#include "tests/src/toys/fixture_toy.h"

namespace Pelkin {
namespace {

// Carries animals by finger to beds, machine pods, toys and bare floor, and checks who receives
// them on release. Most tests set up animals and targets, let DropAt do the drag and the release,
// and then read the animal's state together with the receiver's own record, such as a seat, a pod
// or a list of offers. The two-finger test drives GameDriver itself, since its drags overlap.
// World's dragging flag is shared by the fingers and also switches the bed's drop area on, so a
// test that sets it by hand puts it back before the next drop.
class ReleaseRulesTest : public test::BedTestRoom {
 protected:
  // A 1.4 x 1.4 drop target at (x, y).
  static eng::GameObject* Area(const char* name, float x, float y) {
    eng::GameObject* o = eng::GameObject::Create(name);
    o->transform().SetLocalPosition({x, y, 2});
    auto* c = o->AddComponent<eng::BoxCollider2D>();
    c->SetSize({1.4f, 1.4f});
    // As a trigger the area can be found by point queries without pushing anything. It does
    // nothing by itself: the test adds a Collideable or a Touchable to make it a target.
    c->SetTrigger(true);
    return o;
  }
};

TEST_F(ReleaseRulesTest, ABedTakesTheDropInItsFirstFreeSeatEvenOverItsSleeperAndAFullBedLetsItFall) {
  // The animals come before the bed, so under a sleeper the engine lists its touch circle first.
  AnimalBehaviour* puppy = Adult(AnimalTypes::puppy, camX - 5, 1);
  AnimalBehaviour* cow = Adult(AnimalTypes::cow, camX + 5, 1);
  AnimalBehaviour* bunny = Adult(AnimalTypes::bunny, camX + 6.5f, 0.5f);
  BedBehaviour* sofa = Bed(3, camX, 2.5f);
  ASSERT_EQ(sofa->SeatCount(), 2);
  const eng::Vec3 middle = sofa->transform().position() + eng::Vec3{0, 1, 0};

  DropAt(puppy, sofa->SeatPosition(0) + eng::Vec3{0, 0.3f, 0});
  EXPECT_EQ(puppy->state, AnimalState::InBed);
  EXPECT_EQ(puppy->bedSeat, 0);
  EXPECT_TRUE(puppy->bedData.showTimer);
  EXPECT_FALSE(puppy->bedData.enterOnCollision);
  EXPECT_EQ(puppy->jumpState, AnimalJumpState::InAir) << "dropped in, it jumps at once";
  // The puppy is still jumping after the drop. Waiting until it is settled makes its position
  // below that of a sleeper in the seat and not of a point in the air.
  ASSERT_TRUE(RunUntilBedState(puppy, AnimalBedState::Equipped));

  // Over the sleeper both its touch circle and the bed's drop area are hit; the bed wins.
  const eng::Vec3 overSleeper = puppy->transform().position() + eng::Vec3{0, 0.65f, 0};
  world->isDraggingAnimal = true;  // the bed's drop area is on only while an animal is dragged
  game.Frames(1);
  const auto hits = eng::Physics2D::OverlapPointAll({overSleeper.x, overSleeper.y});
  ASSERT_GE(hits.size(), 2u);
  // The sleeper's own circle is the first hit, so a lookup that simply took the front of the list
  // would return the puppy. GetCollisionObject must pass over it and return the object with a
  // Collideable.
  EXPECT_EQ(hits.front(), puppy->touchableCollider.Get());
  eng::GameObject* found = World::GetCollisionObject(nullptr, overSleeper);
  ASSERT_NE(found, nullptr);
  EXPECT_NE(found->GetComponent<Collideable>(), nullptr);
  world->isDraggingAnimal = false;
  game.Frames(1);

  // The finger lets go above seat 0, where the puppy sleeps, yet the cow gets seat 1. The bed
  // picks the seat by which one is free, not by which one is nearest.
  DropAt(cow, overSleeper);
  EXPECT_EQ(cow->state, AnimalState::InBed);
  EXPECT_EQ(cow->bedSeat, 1);
  EXPECT_TRUE(cow->bedData.showTimer);
  ASSERT_TRUE(RunUntilBedState(cow, AnimalBedState::Equipped));

  DropAt(bunny, middle);
  EXPECT_NE(bunny->state, AnimalState::InBed) << "no seat left";
  EXPECT_TRUE(FallsAndWalks(bunny)) << "falls and gets up as usual";
  // The fallback values, 0 and -1, differ from what is expected, so a key that was never written
  // fails the check. The first argument is the seat and the second the bed: seat 0 of bed 3 is
  // taken, and seat 1 holds the cow.
  EXPECT_EQ(SavedData::GetInt(BedBehaviour::SeatActiveKey(0, 3), 0), 1);
  EXPECT_EQ(SavedData::GetInt(BedBehaviour::SeatAnimalKey(1, 3), -1), cow->data.id);
}

TEST_F(ReleaseRulesTest, TwoFingersCarryTwoAnimalsToTwoBedsAndEachIsDroppedByItsOwnRules) {
  AnimalBehaviour* puppy = Adult(AnimalTypes::puppy, camX - 5, 1);
  AnimalBehaviour* cow = Adult(AnimalTypes::cow, camX + 5, 1);
  BedBehaviour* left = Bed(0, camX - 2.5f, 2.5f);
  BedBehaviour* right = Bed(3, camX + 2.5f, 2.5f);
  HoverFeedback* rightHover = right->hoverFeedback.Get();
  ASSERT_NE(rightHover, nullptr);
  GameDriver::Down(0, Screen(puppy->transform().position() + eng::Vec3{0, 0.6f, 0}));
  GameDriver::Down(1, Screen(cow->transform().position() + eng::Vec3{0, 0.6f, 0}));
  game.Frames(1);
  ASSERT_EQ(puppy->state, AnimalState::Dragging);
  ASSERT_EQ(cow->state, AnimalState::Dragging);
  GameDriver::Move(0, Screen(left->SeatPosition(0) + eng::Vec3{0, 0.3f, 0}));
  GameDriver::Move(1, Screen(right->SeatPosition(0) + eng::Vec3{0, 0.3f, 0}));
  // Gives both animals time to follow their fingers to the beds before the first one is released.
  game.Frames(12);

  GameDriver::Up(0);
  game.Frames(2);
  EXPECT_EQ(puppy->state, AnimalState::InBed);
  // The flag and draggingAnimal are shared by both fingers. Letting go of the puppy must not clear
  // them, since the right bed depends on them to stay a target for the cow.
  EXPECT_TRUE(world->isDraggingAnimal) << "the other finger still carries the cow";
  EXPECT_EQ(world->draggingAnimal.Get(), cow);
  game.Seconds(0.5);
  EXPECT_TRUE(rightHover->hovering) << "the bed under the cow still swells";

  GameDriver::Up(1);
  game.Frames(2);
  EXPECT_EQ(cow->state, AnimalState::InBed) << "and takes it";
  // With the last finger up nothing is carried any more, so now the flag and the pointer must both
  // be cleared.
  EXPECT_FALSE(world->isDraggingAnimal);
  EXPECT_EQ(world->draggingAnimal.Get(), nullptr);
}

TEST_F(ReleaseRulesTest, AMachinePodTakesAnAdultOnlyWhenItIsFreeAndNeverPassesItToTheOtherPod) {
  eng::GameObject* machineObj = eng::Templates::Create("MatchingMachine", {camX, 0, 3}, world->gameParent.Get());
  ASSERT_NE(machineObj, nullptr);
  auto* machine = machineObj->GetComponent<Machine>();
  // The machine is created from its template here, so the test has to register it with the world
  // itself, before the first frame runs.
  world->machine = machineObj;
  game.Frames(1);
  eng::GameObject* pods[2] = {machine->pod1Snap.Get(), machine->pod2Snap.Get()};
  ASSERT_TRUE(pods[0] && pods[1]);
  const eng::Vec3 inPod{0, 0.8f, 0};  // the middle of a pod's drop area

  AnimalBehaviour* first = Adult(AnimalTypes::puppy, camX - 6, 1);
  AnimalBehaviour* second = Adult(AnimalTypes::cow, camX + 6, 1);
  AnimalBehaviour* baby = Adult(AnimalTypes::bunny, camX, 0.5f, AnimalLifeTypes::Baby);
  game.Frames(1);

  DropAt(first, pods[0]->transform().position() + inPod);
  EXPECT_EQ(first->state, AnimalState::InPod);
  EXPECT_EQ(machine->animal1.Get(), first);
  EXPECT_EQ(first->machinePod.Get(), pods[0]);
  EXPECT_FALSE(pods[0]->GetComponent<eng::Collider2D>()->enabled()) << "a full pod is no drop target";

  // Aimed at pod 1, which already holds the puppy and has its collider switched off. The cow must
  // not be moved on to the free pod 2.
  DropAt(second, pods[0]->transform().position() + inPod);
  EXPECT_NE(second->state, AnimalState::InPod);
  EXPECT_FALSE(machine->isPod2Ocupied()) << "pod 2 is free but was not under the finger";

  // This pod is free, as the check above has just shown, so the refusal can only come from the
  // animal's age.
  DropAt(baby, pods[1]->transform().position() + inPod);
  EXPECT_NE(baby->state, AnimalState::InPod) << "babies do not go into the machine";
  EXPECT_FALSE(machine->isPod2Ocupied());
  EXPECT_TRUE(FallsAndWalks(baby));

  // While the machine works, the animal in its pod ignores fingers; an idle machine lets it go.
  machine->working = true;
  EXPECT_TRUE(first->IsMachineWorking());
  // The machine is working at this point, but the question is asked for one animal, and the cow is
  // in neither pod.
  EXPECT_FALSE(second->IsMachineWorking()) << "not in a pod";
  // The tap lands on the body of the animal in the pod, the spot where a finger would otherwise
  // pick it up.
  game.TapAt(Screen(first->transform().position() + eng::Vec3{0, 0.6f, 0}));
  EXPECT_EQ(first->state, AnimalState::InPod);
  EXPECT_FALSE(world->isDraggingAnimal);
  machine->working = false;
  EXPECT_FALSE(first->IsMachineWorking());
}

TEST_F(ReleaseRulesTest, AToyIsOfferedTheDroppedAnimalThroughItsDropAreaOrElseItsTouchable) {
  eng::GameObject* areaObj = Area("ToyArea", camX - 3, 0.5f);
  auto* areaToy = areaObj->AddComponent<test::FixtureToy>();
  auto* collideable = areaObj->AddComponent<Collideable>();
  // The first toy is reached through the Collideable's toy field and has no Touchable. The second
  // is the reverse: a Touchable of type Toy whose handler is the toy, and no Collideable. Each
  // drop can thus succeed by one route alone.
  collideable->myCollider = areaObj->GetComponent<eng::BoxCollider2D>();
  collideable->toy = areaToy;
  eng::GameObject* touchObj = Area("ToyTouch", camX + 3, 0.5f);
  auto* touchToy = touchObj->AddComponent<test::FixtureToy>();
  auto* touchable = touchObj->AddComponent<Touchable>();
  touchable->type = TouchableTypes::Toy;
  touchable->handler = touchToy;
  AnimalBehaviour* cat = Adult(AnimalTypes::puppy, camX, 1);
  game.Frames(1);

  DropAt(cat, areaObj->transform().position());
  ASSERT_EQ(areaToy->offers.size(), 1u);
  EXPECT_EQ(areaToy->offers[0].animal, cat);
  EXPECT_FALSE(areaToy->offers[0].selfEquipped) << "the player dropped it";
  EXPECT_TRUE(touchToy->offers.empty());
  // The animal has to be back on its feet before it is carried again; the second drop uses the
  // same one.
  ASSERT_TRUE(FallsAndWalks(cat)) << "the fixture toy takes nobody";

  DropAt(cat, touchObj->transform().position());
  ASSERT_EQ(touchToy->offers.size(), 1u);
  EXPECT_FALSE(touchToy->offers[0].selfEquipped);
  // Still the one offer from the first drop, so the second went to the toy under the finger and
  // not to both.
  EXPECT_EQ(areaToy->offers.size(), 1u);
}

TEST_F(ReleaseRulesTest, OnEmptyFloorTheAnimalOnlyFallsAndGetsUp) {
  AnimalBehaviour* cat = Adult(AnimalTypes::puppy, camX, 1);
  game.Frames(1);
  const eng::Vec3 floor{camX + 4, world->GetYFromZ(1) + 1.5f, 1};
  // Checks the precondition first: if some object of the room lay under this point, the drop would
  // test that object instead of empty floor.
  ASSERT_EQ(World::GetCollisionObject(nullptr, floor), nullptr) << "nothing there";
  DropAt(cat, floor);
  EXPECT_EQ(cat->state, AnimalState::GetBackUp);
  EXPECT_TRUE(FallsAndWalks(cat));
  // Neither a bed state nor a pod may be left on the animal after a drop that nobody took.
  EXPECT_EQ(cat->animalBedState, AnimalBedState::Empty);
  EXPECT_EQ(cat->machinePod.Get(), nullptr);
}

}  // namespace
}  // namespace Pelkin
