// The matching machine in the real room: verdicts on the pair in its pods, a full run from the
// drop to the new egg, a run resumed after a relaunch, stored runs that cannot be resumed, the
// start button pressed twice and an animal taken out of its pod.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "src/core/audio/sounds.h"
#include "src/core/store/saved_data.h"
#include "tests/harness/game_harness.h"
#include "tests/src/machine/machine_room.h"

namespace Pelkin {
namespace {

// Checks the matching machine from outside: animals go into its pods, and the tests read its
// verdict, animation, sounds, egg window and saved keys. Each test begins with the room, `machine`
// and `hint` that MachineRoom has set up, and with no kind owned. The saved keys are what links
// one launch to the next, so the relaunch tests quit, launch again and look at what the new
// machine made of them. Pointers taken before a quit belong to the old room and have to be fetched
// again.
class MachineTest : public test::MachineRoom {
 protected:
  // Looks at eggs and babies only, so a grown animal of the kind does not count. A ref whose
  // object is gone is skipped.
  bool BabyOfKind(AnimalTypes kind) const {
    for (const auto& b : world->babyAnimals)
      if (b.Get() && b->data.type == kind) return true;
    return false;
  }
};

TEST_F(MachineTest, TheVerdictComesAtOnceAndTheOrderOfThePairDoesNotMatter) {
  struct Case {
    AnimalTypes pod1, pod2, owned;  // owned: a kind the room holds as an egg beforehand (None: none)
    MachineResults verdict;
    // Expected even with a wrong verdict: cow and horse still name the deer when it is already
    // owned, while cat and cow have no row and give None.
    AnimalTypes result;
    const char* why;
  };
  const Case cases[] = {
      {AnimalTypes::cat, AnimalTypes::puppy, AnimalTypes::None, MachineResults::Correct, AnimalTypes::hamster,
       "a new kind"},
      {AnimalTypes::puppy, AnimalTypes::cat, AnimalTypes::None, MachineResults::Correct, AnimalTypes::hamster,
       "either order"},
      {AnimalTypes::cow, AnimalTypes::horse, AnimalTypes::deer, MachineResults::Wrong, AnimalTypes::deer,
       "owned, as an egg"},
      {AnimalTypes::cat, AnimalTypes::cow, AnimalTypes::None, MachineResults::Wrong, AnimalTypes::None, "no row"},
  };
  // All cases share one room. No case lets a run finish, so the hamster is still a new kind for
  // the second one; the deer egg of the third stays, which does not matter to the last pair.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    if (c.owned != AnimalTypes::None) {
      test::AddEgg(c.owned);
      game.Frames(1);
    }
    // The counts carry over from case to case, so each case compares with its own starting values.
    const size_t approve = test::Played(Sounds::MachineApprove), negative = test::Played(Sounds::MachineNegative);
    AnimalBehaviour* a = InPod(1, c.pod1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(machine->result, MachineResults::Waiting) << "one pod full: no verdict yet";
    AnimalBehaviour* b = InPod(2, c.pod2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(machine->result, c.verdict);
    EXPECT_EQ(machine->matchingResult, c.result);
    const bool correct = c.verdict == MachineResults::Correct;
    // The window follows the verdict and not matchingResult: for the owned deer the result is set,
    // yet no egg is shown.
    EXPECT_EQ(EggInWindow(), correct ? std::string(AnimalTypeName(c.result)) : std::string());
    EXPECT_EQ(MachinePlaying(), correct ? "correct" : "wrong");
    EXPECT_EQ(test::Played(Sounds::MachineApprove) - approve, correct ? 1u : 0u);
    EXPECT_EQ(test::Played(Sounds::MachineNegative) - negative, correct ? 0u : 1u);
    if (!correct) {
      machine->BeginMatching();
      EXPECT_FALSE(machine->working) << "start does nothing with a wrong pair";
    }
    // Taken out again: the pods are free and the machine idles.
    a->SetState(AnimalState::Walking);
    b->SetState(AnimalState::Walking);
    game.Frames(1);
    EXPECT_FALSE(machine->isPod1Ocupied());
    EXPECT_FALSE(machine->isPod2Ocupied());
    EXPECT_EQ(EggInWindow(), "");
    for (auto* x : {a, b}) {
      // The refs leave the world's list before the objects are destroyed, so the next case finds
      // none of this pair there.
      std::erase_if(world->animals, [x](const eng::Ref<AnimalBehaviour>& r) { return r.Get() == x; });
      eng::GameObject::Destroy(&x->gameObject());
    }
    game.Frames(1);
  }
}

TEST_F(MachineTest, AFullRunFromTheDropToTheNewEggStartsOnceAndTheSamePairIsWrongAfterwards) {
  AnimalBehaviour* cat = Adult(AnimalTypes::cat, camX - 6, 1);
  AnimalBehaviour* puppy = Adult(AnimalTypes::puppy, camX + 6, 1);
  game.Frames(1);
  // Released just above the pod, so the drop itself has to put the animal in; InPod would call the
  // machine directly.
  DropAt(cat, machine->getPod1Pos() + eng::Vec3{0, 0.8f, 0});
  DropAt(puppy, machine->getPod2Pos() + eng::Vec3{0, 0.8f, 0});
  ASSERT_EQ(cat->state, AnimalState::InPod);
  ASSERT_EQ(puppy->state, AnimalState::InPod);
  ASSERT_EQ(machine->result, MachineResults::Correct);

  const size_t clicks = test::Played(Sounds::MachineClick);
  game.Tap("StartButton");
  game.Tap("StartButton");  // a second press while it works does nothing
  EXPECT_TRUE(machine->working);
  EXPECT_EQ(test::Played(Sounds::MachineClick) - clicks, 1u);
  // Here and below, the default passed to GetInt differs from the expected value, so a key that
  // was never written fails the check.
  EXPECT_EQ(SavedData::GetInt("MatchingMachineActive", 0), 1);
  EXPECT_EQ(SavedData::GetInt("MatchingAnimal1", -1), cat->data.id);
  EXPECT_EQ(SavedData::GetInt("MatchingAnimal2", -1), puppy->data.id);
  EXPECT_EQ(MachinePlaying(), "processing");
  EXPECT_FALSE(cat->touchableCollider->enabled()) << "locked in while it works";
  EXPECT_TRUE(machine->transformClouds->activeSelf());
  Adult(AnimalTypes::bear, camX + 8, 1);  // a new animal mid-run leaves the processing on show
  EXPECT_EQ(MachinePlaying(), "processing");
  // Read after the bear has joined, so this is the id the new egg should take. If it is 5,
  // hamsterNumber becomes 5 and AnimalId moves on to 6.
  const int nextId = world->animalId;

  ASSERT_TRUE(game.RunUntil([&] { return !machine->working; }, 3));
  EXPECT_EQ(cat->state, AnimalState::Walking);
  EXPECT_EQ(puppy->state, AnimalState::Walking);
  EXPECT_TRUE(cat->touchableCollider->enabled());
  EXPECT_FALSE(machine->isPod1Ocupied());
  EXPECT_TRUE(machine->pod1Snap->GetComponent<eng::Collider2D>()->enabled());
  EXPECT_TRUE(BabyOfKind(AnimalTypes::hamster));
  EXPECT_EQ(SavedData::GetInt("hamsterNumber", -1), nextId);
  EXPECT_EQ(SavedData::GetInt("AnimalId", 0), nextId + 1);
  EXPECT_EQ(SavedData::GetInt("MatchingMachineActive", 1), 0);
  EXPECT_EQ(SavedData::GetInt("MatchingCount", 0), 1);
  EXPECT_EQ(hint->state, PopupState::CoolDown);

  game.Seconds(1);
  machine->putAnimalInPod1(*cat);
  machine->putAnimalInPod2(*puppy);
  EXPECT_EQ(machine->result, MachineResults::Wrong) << "the hamster exists now";
}

TEST_F(MachineTest, TheCountOfRunsStaysAtTheIntLimitInsteadOfWrapping) {
  // One more run would overflow a signed int here. The run itself must still complete and give its
  // egg.
  SavedData::SetInt("MatchingCount", std::numeric_limits<int>::max());
  ASSERT_NE(InPod(1, AnimalTypes::cat), nullptr);
  ASSERT_NE(InPod(2, AnimalTypes::puppy), nullptr);
  ASSERT_EQ(machine->result, MachineResults::Correct);
  machine->BeginMatching();
  ASSERT_TRUE(machine->working);
  ASSERT_TRUE(game.RunUntil([&] { return !machine->working; }, 3));
  EXPECT_TRUE(BabyOfKind(AnimalTypes::hamster));
  EXPECT_EQ(SavedData::GetInt("MatchingCount", 0), std::numeric_limits<int>::max());
}

TEST_F(MachineTest, AnOwnedMachineCountsAsUnlockedSoNoSecondMachineGiftComes) {
  Adult(AnimalTypes::cat, camX - 3, 1);
  Adult(AnimalTypes::puppy, camX + 3, 1);
  game.Frames(2);
  SavedData::SetInt("MatchingMachineUnlocked", 0);  // as in a store that never got the key
  // The store now disagrees with itself: the machine is owned but not marked as unlocked.
  ASSERT_EQ(SavedData::GetInt("MatchingMachine", 0), 1);
  game.Quit();
  EnterRoom();
  game.Seconds(1);
  // The pair and the machine must be back first, otherwise the absence of a gift would prove
  // nothing.
  ASSERT_GE(world->animals.size(), 2u);
  ASSERT_NE(world->machine.Get(), nullptr);
  for (const GiftData& g : world->listGifts.list)
    EXPECT_NE(g.type, static_cast<int>(GiftboxType::MatchingMachine)) << "a second machine's gift";
}

TEST_F(MachineTest, ARunInterruptedByQuittingResumesWithTheSameAnimalsAndCompletes) {
  InPod(1, AnimalTypes::cow);
  InPod(2, AnimalTypes::horse);
  machine->BeginMatching();
  ASSERT_TRUE(machine->working);
  game.Seconds(1.2);  // positions are saved once a second
  game.Quit();
  game.LaunchIntoRoom();
  // The fixture still points into the room that was quit, so world and machine are taken anew.
  // `hint` is not, and must not be used after this.
  world = World::instance;
  ASSERT_NE(world->machine.Get(), nullptr);
  machine = world->machine->GetComponent<Machine>();
  // Nobody pressed start in this launch: the run continues from the saved keys alone.
  EXPECT_TRUE(machine->working);
  ASSERT_TRUE(machine->animal1.Get() && machine->animal2.Get());
  EXPECT_EQ(machine->animal1->data.type, AnimalTypes::cow);
  EXPECT_EQ(machine->animal2->data.type, AnimalTypes::horse);
  EXPECT_TRUE(machine->animal1->IsMachineWorking());
  ASSERT_TRUE(game.RunUntil([&] { return !machine->working; }, 3));
  EXPECT_TRUE(BabyOfKind(AnimalTypes::deer));
  EXPECT_EQ(SavedData::GetInt("MatchingCount", 0), 1);
}

TEST_F(MachineTest, AStoredRunThatCannotResumeIsCancelledAndTheAnimalsThatExistWalkOut) {
  // The only adult in the room, so its id is the one stored id that can be found again.
  AnimalBehaviour* cow = Adult(AnimalTypes::cow, camX, 1);
  const int cowId = cow->data.id;
  game.Seconds(1.2);
  struct Case {
    int id1, id2;
    const char* why;
  };
  const Case cases[] = {{cowId, 99, "pod 2's animal is gone"},
                        {77, 78, "no animal has either id"},
                        {cowId, cowId, "one animal in both pods"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Written while the machine stands idle, as if a run had been under way; the next launch reads
    // them.
    SavedData::SetInt("MatchingMachineActive", 1);
    SavedData::SetInt("MatchingAnimal1", c.id1);
    SavedData::SetInt("MatchingAnimal2", c.id2);
    game.Quit();
    // Cleared between quit and launch, so the cancel line checked below must come from this launch
    // and not from an earlier case.
    eng::Log::ClearHistory();
    game.LaunchIntoRoom();
    world = World::instance;
    // A local pointer, because the fixture's `machine` is not updated in this loop.
    Machine* m = world->machine->GetComponent<Machine>();
    game.Frames(2);
    EXPECT_FALSE(m->working);
    EXPECT_FALSE(m->isPod1Ocupied());
    EXPECT_FALSE(m->isPod2Ocupied());
    EXPECT_EQ(SavedData::GetInt("MatchingMachineActive", 1), 0);
    EXPECT_TRUE(eng::Log::Contains("Matching machine: the stored match is cancelled"));
    // Looked up by id, since `cow` died with the first room. Every case relaunches from the store
    // the previous one left, so the cow has to survive each cancelled run.
    AnimalBehaviour* restored = world->FindAnimalByID(cowId);
    ASSERT_NE(restored, nullptr);
    EXPECT_NE(restored->state, AnimalState::InPod);
    EXPECT_TRUE(m->pod1Snap->GetComponent<eng::Collider2D>()->enabled());
  }
}

TEST_F(MachineTest, AnAnimalDraggedOutOfItsPodFreesThePodAtOnce) {
  AnimalBehaviour* cow = InPod(1, AnimalTypes::cow);
  ASSERT_TRUE(machine->isPod1Ocupied());
  // Being in a pod is not enough to count as working; that takes a started run.
  EXPECT_FALSE(cow->IsMachineWorking());
  DropAt(cow, machine->transform().position() + eng::Vec3{-6, 1, 0});
  EXPECT_FALSE(machine->isPod1Ocupied());
  // The link is held on both sides, and the animal's end must be cleared along with the machine's.
  EXPECT_EQ(cow->machinePod.Get(), nullptr);
  EXPECT_TRUE(machine->pod1Snap->GetComponent<eng::Collider2D>()->enabled()) << "a drop target again";
}

}  // namespace
}  // namespace Pelkin
