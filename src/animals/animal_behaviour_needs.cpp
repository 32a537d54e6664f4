// The needs of a grown animal (AnimalBehaviour): hunger and its mind bubble, waiting for food,
// eating from the food box, the poop after every third meal, trash dropped while waiting, and a
// Baby-stage animal growing to full size. Timers live in memory only; a restart draws them again,
// and only the Baby's meal count ("babyFeedCounter" + id) and the stage survive it.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/particle_emitter.h"
#include "src/animals/animal_animations_list.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/mind_bubble.h"
#include "src/animals/skeleton_animations_controller.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/world.h"

namespace Pelkin {
namespace {
constexpr float kTrashBehind = 0.05f;  // trash lies this far behind the animal (+z)
constexpr float kGrowSpeed = 10;       // percent of full size per second: 80 % to 100 % in 2 s

void PlaySpatial(Sounds s, float x) {
  if (SoundController* sc = SoundController::instance) sc->PlaySound(s, 1, true, x);
}
}  // namespace

void AnimalBehaviour::StartNeeds() {
  if (lifeType == AnimalLifeTypes::Baby) {
    babyHungerTime = eng::Random::Range(minBabyEatTime, maxBabyEatTime);
    babyFeedCounter = SavedData::GetInt(FeedCounterKey(data.id), 0);
  } else {
    adultHungerTime = eng::Random::Range(minAdultEatTime, maxAdultEatTime);
  }
}

void AnimalBehaviour::DrawTrashTime() { trashTimer = eng::Random::Range(trashTimeMin, trashTimeMax); }

void AnimalBehaviour::UpdateNeeds(float dt) {
  MindBubble* bubble = mindBubble.Get();
  if (lifeType == AnimalLifeTypes::Baby) {
    // A hungry Baby only asks; it keeps doing what it does.
    babyHungerTimer += dt;
    if (babyHungerTimer >= babyHungerTime) {
      if (bubble) bubble->Show(MindBubbleState::AdultEat);
      babyHungerTimer = 0;
      babyHungerTime = eng::Random::Range(minBabyEatTime, maxBabyEatTime);
    }
    GrowUpFrame(dt);
    return;
  }
  // An adult's hunger waits for a walk or a wait to show: riding a toy or sleeping it keeps growing.
  adultHungerTimer += dt;
  if (adultHungerTimer >= adultHungerTime && (state == AnimalState::Walking || state == AnimalState::Waiting)) {
    hungerDisplayTime = static_cast<float>(eng::Random::RangeInt(5, 9));
    if (bubble) bubble->Show(MindBubbleState::AdultEat, hungerDisplayTime);
    adultHungerTime = eng::Random::Range(minAdultEatTime, maxAdultEatTime);
    adultHungerTimer = 0;
    SetState(AnimalState::WaitingForFood);
  }
}

// --- Growing up ----------------------------------------------------------------------------------

void AnimalBehaviour::StartGrowingUp() {
  canGrow = true;
  if (MindBubble* b = mindBubble.Get()) b->Hide();
}

void AnimalBehaviour::GrowUpFrame(float dt) {
  if (!canGrow) return;
  babyScale += dt * kGrowSpeed;
  if (babyScale < 0) {
    ScaleBy(babyScale);
    return;
  }
  babyScale = 0;
  canGrow = false;
  ScaleBy(0);
  lifeType = AnimalLifeTypes::Adult;
  data.lifeType = AnimalLifeTypes::Adult;
  // An adult's hunger interval, as any adult draws at its start (a Baby never drew one).
  adultHungerTimer = 0;
  StartNeeds();
  SavedData::SetInt("GamesUnlocked", 1);
  World* w = World::instance;
  if (w && w->uiGames) w->uiGames->SetActive(true);
  SavedData::SetInt(std::string(AnimalTypeName(data.type)), static_cast<int>(AnimalLifeTypes::Adult));
  eng::ParticleEmitter::Spawn(w ? w->templateStarExplode : RoomDefaults::kStarExplodeFx,
                              transform().position() + eng::Vec3{0, 0.8f, -0.5f}, w ? w->gameParent.Get() : nullptr);
}

// --- States of eating, waiting for food and pooping ----------------------------------------------

void AnimalBehaviour::EnterNeedState(AnimalState s) {
  AnimalAnimationsList* list = animList();
  SkeletonAnimationsController* anim = animController_;
  auto play = [&](const SkeletonAni& a, bool loop) -> eng::TrackEntryPtr {
    return anim && !a.refAni.empty() ? anim->PlayAni(a, loop) : nullptr;
  };
  auto queue = [&](const SkeletonAni& a) -> eng::TrackEntryPtr {
    return anim && !a.refAni.empty() ? anim->AddToPlaySequence(a, false, 0) : nullptr;
  };
  switch (s) {
    case AnimalState::WaitingForFood:
      if (list) {
        play(list->Idle, true);
        play(list->Neutral, true);
      }
      hungryWaitTimer = hungryWaitTime + hungerDisplayTime;
      SetKinematic(true);
      break;
    case AnimalState::Eating:
      if (lifeType == AnimalLifeTypes::Baby) {
        babyHungerTimer = 0;
        ++babyFeedCounter;
        SavedData::SetInt(FeedCounterKey(data.id), babyFeedCounter);
      }
      adultHungerTimer = 0;
      if (MindBubble* b = mindBubble.Get()) b->Show(MindBubbleState::Happy);
      if (list) {
        ResetTrack(list->TrackEmotion);
        ResetTrack(list->TrackMovement);
        play(list->EatStart, true);
        play(list->Chew, true);
      }
      PlaySpatial(Sounds::AnimalChewing, transform().position().x);
      if (anim) anim->trackableEntry.reset();
      if (list) {
        queue(list->Eat);
        if (anim) anim->trackableEntry = queue(list->EatEnd);
      }
      mealUnending_ = !anim || !anim->trackableEntry;
      if (mealUnending_)
        eng::Log::Warning("Animal " + gameObject().Path() +
                          " has no meal animation to wait for; the meal ends at once");
      SetKinematic(true);
      break;
    case AnimalState::Pooping:
      poopTimer = 0;
      if (list) {
        ResetTrack(list->TrackMovement);
        ResetTrack(list->TrackEmotion);
        ResetTrack(list->TrackEat);
        play(list->Squat, false);
        play(list->Surprise, false);
      }
      break;
    default:
      break;
  }
}

void AnimalBehaviour::ExitNeedState(AnimalState s) {
  switch (s) {
    case AnimalState::WaitingForFood:
      if (MindBubble* b = mindBubble.Get()) b->Hide();
      hungryWaitTimer = 0;
      SetKinematic(false);
      break;
    case AnimalState::Eating:
      SetKinematic(false);
      if (lifeType == AnimalLifeTypes::Baby && babyFeedCounter >= babyFeedCount)
        if (MindBubble* b = mindBubble.Get()) b->Show(MindBubbleState::Growup);
      ++trashFeedTimes;
      break;
    default:
      break;
  }
}

void AnimalBehaviour::NeedStateFrame(float dt) {
  switch (state) {
    case AnimalState::WaitingForFood:
      hungryWaitTimer -= dt;
      if (hungryWaitTimer <= 0) SetState(AnimalState::Walking);
      break;
    case AnimalState::Eating: {
      // The meal lasts until its last animation (EatEnd) has played. Without one to play (no
      // skeleton, or one lacking it) nothing would ever end it and the food box would stay away.
      SkeletonAnimationsController* anim = animController_;
      const eng::TrackEntryPtr end = anim ? anim->trackableEntry : nullptr;
      if (!mealUnending_ && !(end && end->IsComplete())) break;
      mealUnending_ = false;
      if (AnimalAnimationsList* list = animList()) ResetTrack(list->TrackEat);
      if (anim) anim->trackableEntry.reset();
      SetState(AnimalState::Walking);
      break;
    }
    case AnimalState::Pooping:
      poopTimer += dt;
      if (poopTime <= poopTimer) {
        SetState(AnimalState::Walking);
        poopTimer = 0;
      }
      break;
    default:
      break;
  }
}

// --- Trash ---------------------------------------------------------------------------------------

void AnimalBehaviour::PoopAfterMeals() {
  if (trashFeedTimes <= 2) return;
  trashFeedTimes = 0;
  CreateTrash(true);
}

void AnimalBehaviour::CreateTrash(bool forcedPoop) {
  World* w = World::instance;
  if (!w) return;
  const int templates = static_cast<int>(w->templatesTrash.size());
  int index = TrashType(TrashKind::Poop);
  if (!forcedPoop) {
    if (templates <= TrashType(TrashKind::CoinPiece)) {
      eng::Log::Warning("The room has " + std::to_string(templates) +
                        " trash templates; animals need at least 4 to drop litter");
      DrawTrashTime();
      return;
    }
    index = DrawDroppedTrashType(templates);
  }
  const eng::Vec3 p = transform().position();
  w->SpawnTrash(index, p.x, p.z + kTrashBehind);
  DrawTrashTime();
  if (index == TrashType(TrashKind::Poop) || forcedPoop) {
    SetState(AnimalState::Pooping);
    PlaySpatial(Sounds::AnimalPoop, p.x);
  }
}

}  // namespace Pelkin
