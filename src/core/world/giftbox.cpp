/*
 * Runs a gift box in the room from its appearance to its opening. The box starts at size zero,
 * shows the one visual that matches its type, then grows frame by frame while its depth scale
 * pulses. A touch hands out the content by type and ends by removing the box. Ownership of a toy,
 * machine or rack is stored before the object is placed or shown, so the prize is kept even when
 * there is no room to show it in.
 */
#include "src/core/world/giftbox.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/anim/smooth_damp.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/render/particle_emitter.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/saveable.h"
#include "src/core/world/scale_by_z.h"
#include "src/core/world/world.h"
#include "src/services/analytics/google_analytics.h"
#include "src/shop/decoratable.h"
#include "src/shop/items_display.h"
#include "src/toys/reveal_grow.h"

namespace Pelkin {

void Giftbox::DescribeFields(eng::FieldSink& out) const {
  out.Add("type", static_cast<int>(type));
  out.Add("scale", scale);
  out.Add("giftIndex", giftData.giftIndex);
  out.Add("coinAmount", giftCoinsAmount);
}

void Giftbox::Awake() {
  scale = 0;
  transform().SetLocalScale({0, 0, 0});
  // The base of the pulse has to be read before Update writes to the multiplier; a later reading
  // would take an already pulsed value as the base.
  if (ScaleByZ* s = scaleByZ.Get()) startZScale = s->scaleMultiplier;
}

void Giftbox::Start() {
  const World* world = World::instance;
  eng::ParticleEmitter::Spawn(world ? world->templateStarExplode : RoomDefaults::kStarExplodeFx, transform().position());
  if (gameObject().children().empty()) return;
  eng::GameObject& visuals = *gameObject().children().front();
  // Index of the one child of the visuals left active. A type outside the cases keeps 0 and looks
  // like a coins box.
  int shown = 0;
  switch (type) {
    case GiftboxType::Coins: shown = 0; break;
    case GiftboxType::ItemLevel: shown = eng::Random::RangeInt(1, 2); break;
    case GiftboxType::MatchingMachine: shown = 3; break;
    case GiftboxType::ClothesRack: shown = 4; break;
  }
  int i = 0;
  for (const auto& child : visuals.children()) child->SetActive(i++ == shown);
}

void Giftbox::Update() {
  // scaleVelocity carries over from frame to frame; resetting it would make the growth jerk.
  scale = eng::SmoothDamp(scale, 1.0f, scaleVelocity, scaleSmoothTime);
  transform().SetLocalScale({scale, scale, scale});
  if (ScaleByZ* s = scaleByZ.Get()) {
    const float t = static_cast<float>(eng::Time::time);
    // One wave a second, between 1 and 1.08 times the base: at t = 0.75 the sine is 1 and the
    // factor 1.08, at t = 0.25 it is -1 and the factor 1.
    const float wave = std::sin(2 * std::numbers::pi_v<float> * (t - 0.5f));
    s->scaleMultiplier = startZScale * (1 + 0.08f * (wave + 1) / 2);
  }
}

void Giftbox::OpenToyGift() {
  ItemsDisplay* items = ItemsDisplay::instance;
  int index = giftData.giftIndex;
  if (items && items->sort) {
    // A toy had meanwhile (bought in the shop) gives way to the next one not yet had.
    if (items->Revealed(index)) index = items->GetToyGiftIndexByItem(items->GetDisplayItemByLevel(index));
    // With 12 sorted toys, indices up to 11 go on and 12 or more ends here, with nothing marked as
    // owned.
    if (index >= static_cast<int>(items->sortedObjects.size())) {
      // Every toy is had: the box gives coins rather than nothing.
      if (World* world = World::instance) world->CreatePopup(Popups::BonusCoins);
      return;
    }
    items->SetItemOwnedByLevel(index);
  } else {
    // Without a sorted display there is no check for a toy already had; index 3 simply sets
    // "ItemUnlocked3".
    SavedData::SetInt("ItemUnlocked" + std::to_string(index), 1);
  }
  // The event counts levels from 1, so index 3 is reported as "4".
  GoogleAnalytics::TrackEvent("Got Toy", std::to_string(index + 1), "", GoogleAnalytics::NO_VALUE);
  if (!items || items->DisplayItems() == 0) return;
  World* world = World::instance;
  eng::GameObject* toy = world ? world->PlaceOwnedToys() : nullptr;
  if (!toy) return;
  // Out of the box: the toy grows from nothing where the box stood.
  toy->AddComponent<RevealGrow>();
  // A toy is only returned through a world, so the pointer is set here.
  world->ExtendRoom();
}

void Giftbox::Touched() {
  World* world = World::instance;
  switch (type) {
    case GiftboxType::Coins:
      if (world) world->CreatePopup(Popups::BonusCoins);  // the popup grants the coins when closed
      break;
    case GiftboxType::ItemLevel:
      OpenToyGift();
      break;
    case GiftboxType::MatchingMachine:
      // Stored outside the check below, so the machine is owned even if its template is unknown.
      SavedData::SetInt("MatchingMachine", 1);
      if (world && eng::Templates::Exists(world->templateMatchingMachine)) {
        // The machine's authored place: near the back, right of the room's centre (the first egg
        // stands at the centre and would hide the start button).
        constexpr float kMachineX = 4.5f, kMachineZ = 3;
        eng::GameObject* m = eng::Templates::Create(world->templateMatchingMachine,
                                                    {kMachineX, world->GetYFromZ(kMachineZ), kMachineZ},
                                                    world->gameParent.Get());
        if (m) {
          world->machine = m;
          // Stored at once: its Saveable writes only once a second.
          World::SavePosition("MatchingMachine", m->transform().position());
          m->AddComponent<Saveable>()->key = "MatchingMachine";
          Decoratable::Attach(*m, SpawnType::MatchingMachine, world->templateMatchingMachine);
        }
      }
      break;
    case GiftboxType::ClothesRack:
      SavedData::SetInt("ClothesRackOwned", 1);
      // The rack already belongs to the world and is switched on, not created.
      if (world)
        if (eng::GameObject* rack = world->ClothesRack.Get()) rack->SetActive(true);
      break;
  }
  // From here on every type takes the same path, including a toy gift that returned early. The
  // object is still needed for RemoveGift and for the effect's position, so Destroy comes last.
  if (world) world->RemoveGift(&gameObject());
  SoundController::Play(Sounds::BoxOpen);
  eng::ParticleEmitter::Spawn(world ? world->templateStarExplode : RoomDefaults::kStarExplodeFx, transform().position());
  eng::GameObject::Destroy(&gameObject());
}

}  // namespace Pelkin
