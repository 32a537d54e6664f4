/*
 * Plays one note when a finger takes it, with a puff, a sound and a bounce. `touch` is the whole
 * state of the hold: Take sets it, and Release or Update clears it.
 */
#include "src/toys/instrument_note.h"

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_emitter.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/world/world.h"
#include "src/ui/tweens/lerp_scale.h"

namespace Pelkin {
namespace {
// Applied to the puff's width and height.
constexpr float kPuffScale = 0.3f;
}

void InstrumentNote::DescribeFields(eng::FieldSink& out) const {
  out.Add("playCount", static_cast<int64_t>(playCount));
  out.Add("held", touch != nullptr);
}

bool InstrumentNote::Take(const PelkTouchPtr& finger) {
  // The finger already holding the note is refused too, so resting or sliding on it does not sound
  // it again.
  if (!finger || HeldBy(finger.get())) return false;
  // A lifted finger no longer blocks the note, even if Update has not cleared it yet.
  if (touch && !touch->finished()) return false;  // another finger has it
  touch = finger;
  Play();
  return true;
}

void InstrumentNote::Release(const PelkTouch* finger) {
  if (HeldBy(finger)) touch.reset();
}

void InstrumentNote::Update() {
  // A finger that has lifted lets go, whoever else still holds the record.
  if (touch && touch->finished()) touch.reset();
}

void InstrumentNote::Play() {
  ++playCount;
  const World* w = World::instance;
  eng::GameObject* puff = eng::ParticleEmitter::Spawn(w ? w->poofFX : RoomDefaults::kPoofFx, {}, &gameObject());
  if (puff) {
    puff->transform().SetLocalPosition({0, 0, -0.5f});
    puff->transform().SetLocalScale({kPuffScale, kPuffScale, 1});  // the room's puff, sized to one note
  }
  // Sound, puff and bounce are independent: a note without a clip still counts, puffs and bounces.
  if (SoundController* sc = SoundController::instance; sc && clipNote)
    sc->PlaySoundCustomPitch(clipNote, 1, 0, transform().position().x);
  if (LerpScale* l = lerpScale.Get()) l->StartLerp();
}

}  // namespace Pelkin
