/*
 * Puts animals into the running World and reads what their skeletons play. AddGrownAnimal stores
 * the id and stage before it creates the animal, while AddEgg hands a spawn record to the world.
 * Both need World::instance to be set.
 */
#include "tests/harness/room_animals.h"

#include <gtest/gtest.h>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/track_entry.h"
#include "src/animals/animal_behaviour.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/spawn_data.h"
#include "src/core/world/world.h"

namespace Pelkin::test {

AnimalBehaviour* AddGrownAnimal(AnimalTypes kind, float x, float z, AnimalLifeTypes stage, bool seenBefore) {
  World* world = World::instance;
  EXPECT_NE(world, nullptr) << "the room is not running";
  if (!world) return nullptr;
  // With animalId at 4, this animal gets 4 and the store gets 5 for the next one.
  const int id = world->animalId++;
  const std::string name(AnimalTypeName(kind));
  SavedData::SetInt("AnimalId", world->animalId);
  SavedData::SetInt(name + "Number", id);
  SavedData::SetInt(name, static_cast<int>(stage));
  // Written before the creation, so the animal finds its id marked when it starts.
  if (seenBefore) SavedData::SetInt(AnimalBehaviour::FirstTimeKey(id), 1);
  AnimalBehaviour* a = world->CreateGrownAnimal(kind, stage, {x, world->GetYFromZ(z), z});
  EXPECT_NE(a, nullptr) << "no " << name;
  return a;
}

void AddEgg(AnimalTypes kind) {
  World* world = World::instance;
  ASSERT_NE(world, nullptr) << "the room is not running";
  SpawnData egg;
  egg.spawnType = SpawnType::Animal;
  egg.animalType = kind;
  egg.templateName = world->templateAnimalBaby;
  world->SpawnObject(egg);
}

std::string PlayingOn(const AnimalBehaviour& a, AnimationTrack track) {
  const eng::SkeletonAnimation* skel = a.skeletonAnimation.Get();
  // A missing skeleton, state or track entry falls through as null and ends in "".
  const eng::AnimationState* st = skel ? skel->state() : nullptr;
  const eng::TrackEntry* e = st ? st->GetCurrent(static_cast<int>(track)) : nullptr;
  return e ? e->animationName() : "";
}

}  // namespace Pelkin::test
