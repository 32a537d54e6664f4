#include "src/machine/machine.h"

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody.h"
#include "src/animals/animal_behaviour.h"
#include "src/core/audio/sound_controller.h"

namespace Pelkin {

void Machine::DescribeFields(eng::FieldSink& out) const {
  out.Add("working", working);
  const AnimalBehaviour* a1 = animal1.Get();
  const AnimalBehaviour* a2 = animal2.Get();
  out.Add("animal1", a1 ? a1->data.id : -1);
  out.Add("animal2", a2 ? a2->data.id : -1);
}

bool Machine::isPod1Ocupied() const { return animal1.Get() != nullptr; }
bool Machine::isPod2Ocupied() const { return animal2.Get() != nullptr; }

eng::Vec3 Machine::getPod1Pos() const {
  const eng::GameObject* p = pod1Snap.Get();
  return p ? p->transform().position() : transform().position();
}

eng::Vec3 Machine::getPod2Pos() const {
  const eng::GameObject* p = pod2Snap.Get();
  return p ? p->transform().position() : transform().position();
}

void Machine::putAnimalInPod1(AnimalBehaviour& a) {
  animal1 = &a;
  a.PutInside(getPod1Pos());
  PutInPod(a, pod1Snap.Get());
}

void Machine::putAnimalInPod2(AnimalBehaviour& a) {
  if (eng::Rigidbody* b = a.rb.Get()) b->isKinematic = true;
  animal2 = &a;
  a.PutInside(getPod2Pos());
  PutInPod(a, pod2Snap.Get());
}

void Machine::PutInPod(AnimalBehaviour& a, eng::GameObject* pod) {
  // The pair is judged here (the combination table) once matching exists.
  if (pod)
    if (auto* c = pod->GetComponent<eng::Collider2D>()) c->SetEnabled(false);
  a.machinePod = pod;
  if (SoundController* sc = SoundController::instance)
    sc->PlaySound(Sounds::AnimalDrop, 1, true, transform().position().x);
}

}  // namespace Pelkin
