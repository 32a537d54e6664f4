// The release rules: what a dragged adult is handed to when the finger lets go over a machine
// pod, a toy or a bed.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "src/animals/animal_behaviour.h"
#include "src/care/bed_behaviour.h"
#include "src/core/world/world.h"
#include "src/input/collideable.h"
#include "src/input/pelk_touch.h"
#include "src/input/touchable.h"
#include "src/machine/machine.h"
#include "src/toys/toy_base.h"

namespace Pelkin {
namespace {
constexpr const char* kPodTag = "MachinePod";

bool IsDropTarget(const eng::GameObject& o) { return o.GetComponent<Collideable>() || o.tag == kPodTag; }

// The bed's first free seat takes the animal: its countdown shows, and it jumps in at once.
bool SeatInFirstFreeSeat(BedBehaviour& bed, AnimalBehaviour& animal) {
  const int seat = bed.FirstEmptySeat();
  if (seat < 0) return false;
  animal.InitBedSeatData(seat, true, false);
  bed.BeginEquip(animal, false);
  return true;
}
}  // namespace

eng::GameObject* World::GetCollisionObject(eng::GameObject*, eng::Vec3 pos) {
  const std::vector<eng::Collider2D*> hits = eng::Physics2D::OverlapPointAll({pos.x, pos.y});
  for (eng::Collider2D* c : hits)
    if (IsDropTarget(c->gameObject())) return &c->gameObject();
  return hits.empty() ? nullptr : &hits.front()->gameObject();
}

std::vector<AnimalBehaviour*> World::DraggedAnimals() const {
  std::vector<AnimalBehaviour*> out;
  if (!isDraggingAnimal) return out;
  for (const auto& r : animals)
    if (AnimalBehaviour* a = r.Get(); a && a->state == AnimalState::Dragging) out.push_back(a);
  return out;
}

void World::AnimalDragEnded(const AnimalBehaviour& animal) {
  AnimalBehaviour* still = nullptr;
  for (AnimalBehaviour* a : DraggedAnimals())
    if (a != &animal) still = a;
  // The animal named so far keeps the name while a finger still carries it.
  if (AnimalBehaviour* named = draggingAnimal.Get(); named && named != &animal && named->state == AnimalState::Dragging)
    still = named;
  isDraggingAnimal = still != nullptr;
  draggingAnimal = still;
}

void World::OnAnimalRelease(AnimalBehaviour& animal, const PelkTouch& touch) {
  if (!animal.CanInteract()) return;
  // The animal's own touch circle is under the finger too; it must not hide what lies beneath.
  eng::Collider2D* own = animal.touchableCollider.Get();
  if (own) own->SetEnabled(false);
  eng::GameObject* obj = GetCollisionObject(&animal.gameObject(), touch.pos);
  if (own) own->SetEnabled(true);
  if (!obj) return;

  const World* w = instance;
  eng::GameObject* machineObj = w ? w->machine.Get() : nullptr;
  Machine* m = machineObj ? machineObj->GetComponent<Machine>() : nullptr;
  if (m && machineObj->activeInHierarchy() && obj->tag == kPodTag && animal.lifeType == AnimalLifeTypes::Adult) {
    // The pod under the finger or none: a dropped animal never moves on to the other pod.
    if (obj->name == "pod1_snap") {
      if (!m->isPod1Ocupied()) m->putAnimalInPod1(animal);
    } else if (obj->name == "pod2_snap" && !m->isPod2Ocupied()) {
      m->putAnimalInPod2(animal);
    }
  }
  if (!TryEquipItemNew(obj->GetComponent<Collideable>(), animal))
    TryEquipItemOld(obj->GetComponent<Touchable>(), animal);
}

bool World::TryEquipItemNew(Collideable* c, AnimalBehaviour& animal) {
  if (!c) return false;
  if (ToyBase* toy = c->toy.Get()) {
    toy->EquipToy(animal, false);
    return true;
  }
  if (BedBehaviour* bed = c->bed.Get()) return SeatInFirstFreeSeat(*bed, animal);
  return false;
}

void World::TryEquipItemOld(Touchable* t, AnimalBehaviour& animal) {
  if (!t) return;
  eng::Component* handler = t->handler.Get();
  if (t->type == TouchableTypes::Toy) {
    if (auto* toy = dynamic_cast<ToyBase*>(handler)) toy->EquipToy(animal, false);
  } else if (t->type == TouchableTypes::Bed) {
    if (auto* bed = dynamic_cast<BedBehaviour*>(handler)) SeatInFirstFreeSeat(*bed, animal);
  }
}

}  // namespace Pelkin
