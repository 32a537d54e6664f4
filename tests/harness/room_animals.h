#pragma once
// Grown animals put into the running room the way the restore makes them, and what their skeleton
// plays, for the tests of animals, beds and care items.
#include <string>

#include "src/animals/animal_types.h"
#include "src/animals/animation_track.h"

namespace Pelkin {
class AnimalBehaviour;
}

namespace Pelkin::test {

// A Baby or Adult of `kind` with the room's next id at (x, floor height at z, z), its stage and id
// stored. `seenBefore` marks it as started once already, so it waits at once instead of greeting.
// Fails the test (and returns null) when the room cannot make it.
AnimalBehaviour* AddGrownAnimal(AnimalTypes kind, float x, float z, AnimalLifeTypes stage = AnimalLifeTypes::Adult,
                                bool seenBefore = true);

// An egg of `kind` put into the room as a purchase places it (World::SpawnObject; the camera
// moves to it).
void AddEgg(AnimalTypes kind);

// Name of what plays now on a track of the animal's skeleton ("" for nothing).
std::string PlayingOn(const AnimalBehaviour& a, AnimationTrack track);

}  // namespace Pelkin::test
