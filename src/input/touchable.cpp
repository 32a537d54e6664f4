#include "src/input/touchable.h"

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/particle_emitter.h"
#include "src/care/timer.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/world/coins_bar.h"
#include "src/core/world/world.h"
#include "src/machine/machine.h"
#include "src/input/touch_receiver.h"

namespace Pelkin {

void Touchable::DescribeFields(eng::FieldSink& out) const {
  out.Add("type", static_cast<int64_t>(type));
  if (const eng::Collider2D* c = myCollider.Get()) out.Add("colliderEnabled", c->enabled());
}

void Touchable::Touch(const PelkTouchPtr& touch) {
  switch (type) {
    case TouchableTypes::Trash:
      CollectTrash();
      return;
    case TouchableTypes::Timer:
      TimerTouched();
      return;
    case TouchableTypes::Bed:       // beds are only drop targets
    case TouchableTypes::None:
    case TouchableTypes::CoinsBar:
      return;
    default:
      break;
  }
  eng::Component* h = handler.Get();
  if (auto* receiver = dynamic_cast<TouchReceiver*>(h)) {
    receiver->OnTouch(touch);
  } else if (h) {
    eng::Log::Warning("Touchable on " + gameObject().Path() + ": its handler " + h->TypeName() +
                      " does not take touches");
  }
}

void Touchable::CollectTrash() {
  const eng::Vec3 pos = transform().position();
  if (eng::GameObject* barObj = World::coinsBar.Get())
    if (auto* bar = barObj->GetComponent<CoinsBar>()) bar->AddCoins(trashData.coinAmount, pos);
  SoundController::Play(IsPaperTrash(trashData.type) ? Sounds::PickUpPaperTrash : Sounds::PickUpWetTrash);
  World* world = World::instance;
  if (world) world->RemoveTrash(&gameObject());
  eng::ParticleEmitter::Spawn(world ? world->poofFX : RoomDefaults::kPoofFx, pos);
  // Gone at once: a second finger on the same frame must not collect it twice.
  if (myCollider) myCollider->SetEnabled(false);
  type = TouchableTypes::None;
  eng::GameObject::Destroy(&gameObject());
}

void Touchable::TimerTouched() {
  // Only the working machine's countdown offers to skip the wait; an egg's hatching timer ignores taps.
  const auto* timer = dynamic_cast<const Timer*>(handler.Get());
  World* world = World::instance;
  if (!timer || !timer->matchingTimer || !world) return;
  eng::GameObject* machineObj = world->machine.Get();
  Machine* machine = machineObj ? machineObj->GetComponent<Machine>() : nullptr;
  if (machine && machine->working) world->CreatePopup(Popups::AdToSkipMatching, machine);
}

void Touchable::Start() {
  if (type == TouchableTypes::None) {
    eng::GameObject::Destroy(&gameObject());
    return;
  }
  if (type == TouchableTypes::DecorateObject)
    if (eng::Collider2D* c = myCollider.Get()) c->SetEnabled(true);
  // Seats whose toy is missing switch their collider off here once the seesaw and ball pit exist.
  if (type != TouchableTypes::Bed) StopUpdates();  // only a bed's collider follows the room's state
}

void Touchable::Update() {
  if (type != TouchableTypes::Bed) return;
  const World* world = World::instance;
  const bool useful = world && (world->decorateMode || world->isDraggingAnimal);
  if (eng::Collider2D* c = myCollider.Get(); c && c->enabled() != useful) c->SetEnabled(useful);
}

}  // namespace Pelkin
