/*
 * Takes the hat off an animal, flies it to the seat, shakes it there for wigleTime seconds and
 * replaces it with a coin that jumps out. EquipToy starts a run and Update carries it through
 * localState: hatAnimateIn, hatWiggle, coinAnimateOut, then empty again. Hat and coin fly through
 * the same AnimateObj on a shared startPos and jumpTime, so whatever starts a flight sets the
 * first and zeroes the second.
 */
#include "src/toys/toy_clothes_rack.h"

#include <optional>

#include "engine/anim/smooth_damp.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/draw.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/png_file.h"
#include "engine/render/sprite_renderer.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/hat_scale_fix.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/world/world.h"

namespace Pelkin {

void ToyClothesRack::DescribeFields(eng::FieldSink& out) const {
  ToyBase::DescribeFields(out);
  out.Add("localState", static_cast<int64_t>(localState));
  out.Add("hatActive", hatActive);
  out.Add("coinsDropped", static_cast<int64_t>(coinsDropped));
}

// Refuses an animal without a hat, and any animal until the previous hat and coin are done with.
// The animal itself is not held: just its hat is taken.
void ToyClothesRack::EquipToy(AnimalBehaviour& a, bool) {
  if (localState != LocalState::empty || !a.WearsHat()) return;
  eng::GameObject* h = hat.Get();
  if (!h) return;
  h->SetActive(true);
  hatActive = true;
  wigleTimer = 0;
  jumpTime = 0;
  startPos = a.transform().position() + eng::Vec3{0, kHatLift, -0.02f};
  h->transform().SetPosition(startPos);
  endPos = SeatPosition();
  // Comes before RemoveHat because it reads the picture path from the animal while the hat is
  // still on.
  ShowTakenHat(a, *h);
  a.RemoveHat();
  localState = LocalState::hatAnimateIn;
  if (SoundController* sc = SoundController::instance) sc->PlaySound(Sounds::HatTakeOff, 1);
}

bool ToyClothesRack::AnimateObj(eng::GameObject& obj, eng::Vec3 end, float rotation) {
  jumpTime += kJumpRate * eng::Time::deltaTime;
  // The phase is capped for drawing: a step from 0.97 to 1.02 is drawn at 1, so the object does
  // not fly past the end of the curve.
  obj.transform().SetPosition(World::Parabola(startPos, end, jumpHeight, std::min(jumpTime, 1.0f)));
  const float target = freezeRotation ? 0 : rotation;
  const float z = obj.transform().rotation().AngleZ();
  obj.transform().SetRotation(
      eng::Quat::EulerZ(eng::SmoothDampAngle(z, target, smoothAngleVelocity, smoothTime, eng::kInfinity, eng::Time::deltaTime)));
  if (jumpTime < 1) return false;
  PlayToySound(Sounds::AnimalDrop, 1);
  return true;
}

void ToyClothesRack::Update() {
  // Replaces the lifecycle: the rack never holds an animal.
  if (eng::GameObject* c = coin.Get())
    if (AnimateObj(*c, coinEndPos, SeatAngle())) ResetRack();
  eng::GameObject* h = hat.Get();
  switch (localState) {
    case LocalState::hatAnimateIn:
      if (h && AnimateObj(*h, endPos, SeatAngle())) {
        h->transform().SetPosition(endPos);
        localState = LocalState::hatWiggle;
      }
      break;
    case LocalState::hatWiggle: {
      if (!hatActive || !h) break;
      wigleTimer += eng::Time::deltaTime;
      // The swing widens as the timer runs: at 1 s r lies within 0.11 either way, at 2 s within
      // 0.21, and the offset below multiplies by the timer again. It is added to endPos afresh
      // each frame, so the hat does not drift.
      const float a = (wigleTimer + 0.1f) / 10, r = eng::Random::Range(-a, a);
      eng::Vec3 p = endPos;
      p.x += r * wigleTimer * shakeSpeed * shakeAmount;
      h->transform().SetPosition(p);
      if (wigleTimer >= wigleTime) {
        HideHat();
        if (SoundController* sc = SoundController::instance) sc->PlaySound(Sounds::AnimalEggAppear, 1);
      }
      break;
    }
    case LocalState::coinAnimateOut:
      if (eng::GameObject* c = coin.Get()) {
        if (AnimateObj(*c, coinEndPos, SeatAngle())) {
          ResetRack();
          break;
        }
        coinTimer += eng::Time::deltaTime;
        if (coinTimer >= coinTime) {
          coinTimer = 0;
          ResetRack();
        }
      } else {
        ResetRack();  // the coin was collected mid-flight
      }
      break;
    case LocalState::empty:
      break;
  }
}

// Puts the picture of the animal's hat on the rack's hat sprite. Without a sprite or a readable
// picture the sprite stays as it is and the run goes on.
void ToyClothesRack::ShowTakenHat(const AnimalBehaviour& a, eng::GameObject& h) {
  auto* sprite = h.GetComponent<eng::SpriteRenderer>();
  if (!sprite) return;
  std::string why;
  std::optional<eng::PixelImage> picture = eng::PngFile::Read(a.HatPath(), &why);
  if (!picture) {
    eng::Log::Warning("Clothes rack: the hat picture " + a.HatPath() + " " + why + "; the rack shows its own hat");
    return;
  }
  // An empty takenHat means the sprite still shows the rack's own art, so only then is that art
  // saved for ForgetTakenHat to put back.
  if (takenHat.empty()) {
    ownHatArt = sprite->sprite;
    ownHatSize = sprite->size;
  }
  // Drawn as it was worn: 400 pixels of the picture a unit.
  sprite->size = {static_cast<float>(picture->width) / HatScaleFix::kPixelsPerUnit,
                  static_cast<float>(picture->height) / HatScaleFix::kPixelsPerUnit};
  takenHat = "pixels:RackHat" + std::to_string(id());
  // Moves the pixels away, so the size above has to be read first.
  eng::Draw::SetPixels(takenHat, std::move(*picture));
  sprite->sprite = takenHat;
}

void ToyClothesRack::ForgetTakenHat() {
  if (takenHat.empty()) return;
  eng::Draw::ForgetPixels(takenHat);
  if (eng::GameObject* h = hat.Get())
    if (auto* sprite = h->GetComponent<eng::SpriteRenderer>()) {
      sprite->sprite = ownHatArt;
      sprite->size = ownHatSize;
    }
  // Cleared last, since the name is needed to drop the pixels.
  takenHat.clear();
}

void ToyClothesRack::HideHat() {
  World* w = World::instance;
  if (eng::GameObject* h = hat.Get()) {
    eng::ParticleEmitter::Spawn(poofFx, h->transform().position(), w ? w->gameParent.Get() : nullptr);
    h->SetActive(false);
  }
  ForgetTakenHat();
  hatActive = false;
  wigleTimer = 0;
  jumpTime = 0;
  coin = w ? w->CreateCoinInstance(transform().position()) : nullptr;
  if (eng::GameObject* c = coin.Get()) {
    ++coinsDropped;
    // The coin's place on creation is kept as its landing point before it is moved to the seat.
    coinEndPos = c->transform().position();
    startPos = SeatPosition();  // the coin leaves from the rack
    c->transform().SetPosition(startPos);
  }
  // Set even when no coin was made; the next Update then finds none and resets the rack.
  localState = LocalState::coinAnimateOut;
}

// Puts the coin upright on its landing point, also when time ran out in mid-flight, then lets go
// of it without destroying it.
void ToyClothesRack::ResetRack() {
  if (eng::GameObject* c = coin.Get()) {
    c->transform().SetPosition(coinEndPos);
    c->transform().SetRotation(eng::Quat{});
  }
  coin.Reset();
  jumpTime = 0;
  localState = LocalState::empty;
}

}  // namespace Pelkin
