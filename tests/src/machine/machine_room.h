#pragma once
// The real room with the real matching machine in it (brought by its gift box), the first egg
// removed so that no kind is owned until a test adds it.
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "src/core/world/giftbox.h"
#include "src/core/world/spawn_data.h"
#include "src/machine/machine.h"
#include "src/machine/popup_matching_hint.h"
#include "tests/src/care/bed_test_room.h"

namespace Pelkin::test {

class MachineRoom : public BedTestRoom {
 protected:
  void SetUp() override {
    BedTestRoom::SetUp();
    RemoveFirstEgg();
    OpenMachineGift();
  }

  void RemoveFirstEgg() {
    for (const auto& b : world->babyAnimals)
      if (b.Get()) eng::GameObject::Destroy(&b->gameObject());
    game.Frames(1);
  }

  // Opens a machine gift box, as the unlock rule would give one.
  void OpenMachineGift() {
    eng::GameObject* box = world->CreateGift(GiftboxType::MatchingMachine, true, {camX, 0, 1.5f});
    ASSERT_NE(box, nullptr);
    game.Frames(1);
    box->GetComponent<Giftbox>()->Touched();
    game.Frames(2);
    ASSERT_NE(world->machine.Get(), nullptr);
    machine = world->machine->GetComponent<Machine>();
    ASSERT_NE(machine, nullptr);
    hint = machine->matchingHint.Get();
    ASSERT_NE(hint, nullptr);
  }

  // A grown adult put straight into a pod.
  AnimalBehaviour* InPod(int pod, AnimalTypes kind) {
    AnimalBehaviour* a = Adult(kind, camX + (pod == 1 ? -6.0f : 6.0f), 1);
    if (!a) return nullptr;
    game.Frames(1);
    if (pod == 1)
      machine->putAnimalInPod1(*a);
    else
      machine->putAnimalInPod2(*a);
    game.Frames(1);
    return a;
  }

  std::string EggInWindow() const {
    eng::Skeleton* s = machine->machineSkeletonObj->skeleton();
    const eng::Slot* slot = s ? s->FindSlot(Machine::kEggsSlot) : nullptr;
    return slot && slot->attachment ? slot->attachmentName : std::string();
  }

  std::string MachinePlaying() const {
    const eng::TrackEntry* e = machine->machineSkeletonObj->state()->GetCurrent(0);
    return e ? e->animationName() : std::string();
  }

  Machine* machine = nullptr;
  PopupMatchingHint* hint = nullptr;
};

}  // namespace Pelkin::test
