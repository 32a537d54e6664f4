/*
 * Runs an animal from egg to adult as a state machine whose progress is written to SavedData as it
 * changes. Start loads the stored counters, state and status and hands the record to Init, which
 * sets up one stage and is called again with a changed lifeType to enter the next. Update then
 * drives the egg or newborn logic, while OnTouch acts only once the state is CanGrow. The state
 * says what the animal may do, the status picks the animation and bubble, and eatState with
 * eatStateTimer steps through meals and naps.
 */
#include "src/animals/animal_baby_behaviour.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/culture.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/core/wall_clock.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/particle_emitter.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/baby_tunables.h"
#include "src/animals/mind_bubble.h"
#include "src/animals/skeleton_animations_controller.h"
#include "src/animals/touch_area.h"
#include "src/care/timer.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/giftbox_type.h"
#include "src/core/world/world.h"
#include "src/input/touchable.h"
#include "src/partner/my_ads_manager.h"
#include "src/services/analytics/google_analytics.h"

namespace Pelkin {

namespace {
void Play(Sounds s) {
  if (SoundController::instance) SoundController::instance->PlaySound(s);
}
eng::GameObject* GameParent() { return World::instance ? World::instance->gameParent.Get() : nullptr; }

// How high the top of what the presentation draws stands above this object's origin, in this
// object's local units (0 when it draws nothing).
float RenderedHeight(const eng::SkeletonAnimation& presentation) {
  const eng::Skeleton* sk = presentation.skeleton();
  if (!sk) return 0;
  // Starts at minus infinity rather than 0, so a drawing that lies wholly below the origin still
  // reports its real, negative top.
  float top = -std::numeric_limits<float>::infinity();
  for (const eng::Slot& slot : sk->slots()) {
    if (!slot.attachment) continue;
    const eng::Bone& bone = sk->bones()[static_cast<size_t>(slot.bone)];
    for (eng::Vec2 corner : slot.attachment->Corners()) top = std::max(top, bone.LocalToWorld(corner).y);
  }
  if (top == -std::numeric_limits<float>::infinity()) return 0;
  // Bone coordinates are in the skeleton's own space, so the presentation's scale and offset are
  // applied here. A top of 3 with scale 0.5 and offset 0.2 gives 0.2 + 1.5 = 1.7.
  const eng::Transform& t = presentation.transform();
  return t.localPosition().y + top * t.localScale().y;
}
}  // namespace

// The tunables replace the defaults in the class during construction, so a value set on the
// finished object afterwards still wins.
AnimalBabyBehaviour::AnimalBabyBehaviour() {
  const BabyTunables& t = BabyTunables::Get();
  tapToHatchCount = t.tapToHatchCount;
  feedToGrowCount = t.feedToGrowCount;
  minSleepTime = t.minSleepTime;
  maxSleepTime = t.maxSleepTime;
  affectionTime = t.affectionTime;
  tapCooldownTime = t.tapToHatchCooldown;
}

AnimalBabyBehaviour::~AnimalBabyBehaviour() = default;

void AnimalBabyBehaviour::DescribeFields(eng::FieldSink& out) const {
  out.Add("type", AnimalTypeName(data.type));
  out.Add("lifeType", AnimalLifeTypeName(data.lifeType));
  out.Add("id", data.id);
  out.Add("state", static_cast<int64_t>(state));
  out.Add("status", static_cast<int64_t>(status));
  out.Add("eatState", static_cast<int64_t>(eatState));
  out.Add("tapToHatchCounter", static_cast<int64_t>(tapToHatchCounter));
  out.Add("feedToGrowCounter", static_cast<int64_t>(feedToGrowCounter));
  out.Add("eatStateTimer", static_cast<double>(eatStateTimer));
  out.Add("skinName", std::string_view(skinName));
}

void AnimalBabyBehaviour::Awake() {
  if (World::instance) World::instance->babyAnimals.emplace_back(this);
  // Starts invisible; Update raises the scale to 1.
  scale = 0;
  transform().SetLocalScale({0, 0, 0});
}

// Builds the animators, loads the stored progress and then calls Init. That order matters: Init
// plays animations through the references added here, and when it restores a newborn it relies on
// the loaded state and status.
void AnimalBabyBehaviour::Start() {
  if (World::instance) World::instance->newborns.emplace_back(this);
  status = AnimalBabyStatus::Idle;
  // The timer joined this object while it was still scaled to 0: place it here, not by world position.
  if (Timer* tm = timer.Get(); tm && tm->gameObject().parent() == &gameObject())
    tm->transform().SetLocalPosition(timerOffset);

  // Both animators are created even when a skeleton is unset, because Init, ChangeStatus and
  // PlayIdle use them without a null check.
  eggAnimator = std::make_unique<SkeletonAnimationsController>(eggSkeleton.Get());
  newbornAnimator = std::make_unique<SkeletonAnimationsController>(newbornSkeleton.Get());
  if (auto* s = eggSkeleton.Get()) s->Initialize();
  if (auto* s = newbornSkeleton.Get()) s->Initialize();
  eggIdleAni = eggAnimator->AddRef(eggIdle, 0);
  eggHatchAni = eggAnimator->AddRef(eggHatch, 0);
  newbornAwakeAni = newbornAnimator->AddRef(newbornAwake, 0);
  newbornEatAni = newbornAnimator->AddRef(newbornEat, 0);
  newbornSleepAni = newbornAnimator->AddRef(newbornSleep, 0);
  newbornEatEndAni = newbornAnimator->AddRef(newbornEatEnd, 0);
  newbornSleepEndAni = newbornAnimator->AddRef(newbornSleepEnd, 0);

  if (World::instance) {
    // Height follows depth: y is recomputed from z, whatever it was before. This comes before
    // Init, which saves the position and spawns effects at it.
    eng::Vec3 p = transform().position();
    p.y = World::instance->GetYFromZ(p.z);
    transform().SetPosition(p);
  }
  // The record must be settled before the reads below, since Key appends data.id. With id 2 the
  // state is read from "babyState2".
  if (!hasRecord) {
    AnimalData cat;
    cat.Init(AnimalTypes::cat, AnimalLifeTypes::Egg);
    cat.id = SavedData::GetInt("catNumber", 0);
    SetRecord(cat);
  }
  tapToHatchCounter = SavedData::GetInt(Key("tapToHatchCounter"), 0);
  feedToGrowCounter = SavedData::GetInt(Key("feedToGrowCounter"), 0);
  // A missing value counts as 1, and a stored one is forced into 0 to 3 before the cast, so a
  // saved 7 becomes 3.
  state = static_cast<AnimalBabyState>(std::clamp(SavedData::GetInt(Key("babyState"), 1), 0, 3));
  status = static_cast<AnimalBabyStatus>(std::clamp(SavedData::GetInt(Key("babyStatus"), 1), 0, 3));
  Init(data);
}

void AnimalBabyBehaviour::OnDestroy() {
  if (!World::instance) return;
  // Entries are matched by object id. GrowUp may already have removed this animal from two of the
  // lists, in which case the erase finds nothing.
  auto isThis = [this](const eng::Ref<AnimalBabyBehaviour>& r) { return r.id() == id(); };
  std::erase_if(World::instance->babyAnimals, isThis);
  std::erase_if(World::instance->newborns, isThis);
  std::erase_if(World::instance->newbornsHatched, isThis);
}

// --- Stages ------------------------------------------------------------------------------------

void AnimalBabyBehaviour::Init(const AnimalData& d) {
  data = d;
  type = data.lifeType;
  ShowPresentation(nullptr);

  // This key is the bare type name without the id, so whether the appearance effect plays is
  // decided per animal type, not per record.
  const std::string kind(AnimalTypeName(data.type));
  if (SavedData::GetInt(kind, 0) == 0) {
    eng::ParticleEmitter::Spawn(templateFXEgg, transform().position(), GameParent());
    Play(Sounds::AnimalEggAppear);
  }
  SavedData::SetInt(kind, static_cast<int>(type));
  World::SavePosition(kind, transform().position());

  if (type == AnimalLifeTypes::Egg) {
    currentSkeletonObj = eggSkeleton;
    eggAnimator->PlayAni(eggIdleAni, true);
    ShowCrack();
  } else if (type == AnimalLifeTypes::Newborn) {
    // "babyType" still holds the stage before this call. "Egg" means the animal has hatched just
    // now and gets its greeting; "Newborn" means it was already one when the game was saved.
    const bool restored = SavedData::GetString(Key("babyType"), std::string("Egg")) == "Newborn";
    eatState = AnimalBabyEatState::Hungry;
    if (!restored) {
      ChangeState(AnimalBabyState::ShowAffection);
      affectionTimer = 0;
      if (MindBubble* b = mindBubble.Get()) b->Show(MindBubbleState::Heart, 1.5f);
      eng::ParticleEmitter::Spawn(FXStarExplosion, transform().position() + eng::Vec3{0, 0.6f, -0.5f}, GameParent());
      ChangeStatus(AnimalBabyStatus::Idle);
    } else {
      const AnimalBabyStatus storedStatus = status;
      const AnimalBabyState storedState = state;
      // Status goes first so that a restored CanGrow state shows its Growup bubble last, and no
      // bubble from the status replaces it.
      ChangeStatus(storedStatus);
      ChangeState(storedState);
    }
    if (World::instance) {
      // Init can run more than once on the same object, so the list is searched first to keep a
      // single entry.
      auto& hatched = World::instance->newbornsHatched;
      if (std::none_of(hatched.begin(), hatched.end(), [this](const auto& r) { return r.id() == id(); }))
        hatched.emplace_back(this);
    }
    currentSkeletonObj = newbornSkeleton;
  } else if (type == AnimalLifeTypes::Adult) {
    GrowUp();
  }

  ShowPresentation(currentSkeletonObj.Get());
  skinName = kind;
  if (eng::SkeletonAnimation* s = currentSkeletonObj.Get(); s && s->valid()) {
    // The order counts: the skin decides which attachments the setup pose finds, the setup pose
    // resets the slots, and Apply lays the animation started above over it. World transforms are
    // computed last, from the final pose, before the touch area is fitted.
    s->skeleton()->SetSkin(skinName);
    s->skeleton()->SetSlotsToSetupPose();
    s->state()->Apply(*s->skeleton());
    if (type == AnimalLifeTypes::Egg) ShowCrack();  // the setup pose hid it again
    s->skeleton()->UpdateWorldTransform();
    if (const Touchable* t = gameObject().GetComponent<Touchable>())
      if (auto* area = dynamic_cast<eng::BoxCollider2D*>(t->myCollider.Get())) FitTouchArea(*s, *area);
  }
  ChangeType(type);
}

// Stores the stage and does its one-time setup. For an egg that means resuming the stored
// countdown or starting a new one; an adult needs nothing beyond the stored name.
void AnimalBabyBehaviour::ChangeType(AnimalLifeTypes t) {
  SavedData::SetString(Key("babyType"), AnimalLifeTypeName(type));
  if (t == AnimalLifeTypes::Newborn) {
    if (Timer* tm = timer.Get()) tm->Hide();
    MyAdsManager::ShowInsertAd(MyAdID::EggHatched, 0.5f);
    if (World::instance) World::instance->ActivateMilkBottleUI();
    if (data.type == AnimalTypes::horse) MyAdsManager::ReportData("孵化金蛋", "", "", "", "");
    if (data.type == AnimalTypes::elephant) MyAdsManager::ReportData("孵化蓝蛋", "", "", "", "");
    if (data.type == AnimalTypes::cow) MyAdsManager::ReportData("孵化紫蛋", "", "", "", "");
  } else if (t == AnimalLifeTypes::Egg) {
    Timer* tm = timer.Get();
    if (!tm) {
      eng::Log::Warning("AnimalBabyBehaviour on " + gameObject().Path() + ": no hatch timer; the egg never hatches");
      return;
    }
    std::optional<eng::DateTime> target;
    if (SavedData::GetInt(Key("EggHatching"), 0) != 0) {
      if (auto text = SavedData::GetString(Key("Egg"), std::nullopt)) target = eng::Culture::ParseGeneral(*text);
      // An unreadable target must neither hatch the egg at once nor keep it forever: count again.
      if (!target) {
        eng::Log::Warning("Egg " + std::to_string(data.id) + ": the stored hatch time under \"" + Key("Egg") +
                          "\" cannot be read; the countdown starts again");
        // A ready state stored with it would let the egg open while it counts.
        if (state == AnimalBabyState::CanGrow) ChangeState(AnimalBabyState::CanInteract);
      }
    }
    // The stored target is a point in time rather than a remaining duration, so the wait goes on
    // while the game is closed.
    if (target) {
      tm->Show();
      tm->SetTime(*target, true, Key("EggStart"));
    } else {
      const auto& hatchTimes = World::instance ? World::instance->timersEggHatch : std::vector<float>{};
      float seconds = 0;
      // The id selects the row. With waits of 10, 60 and 300 seconds, id 1 waits 60 and id 5 waits
      // 300; a negative id also takes the last row, and an empty table gives 0.
      if (data.id >= 0 && static_cast<size_t>(data.id) < hatchTimes.size())
        seconds = hatchTimes[static_cast<size_t>(data.id)];
      else if (!hatchTimes.empty())
        seconds = hatchTimes.back();  // more eggs than the table has rows: the longest wait
      tm->SetTime(static_cast<double>(seconds), false, Key("EggStart"));
      // Read back after SetTime, so the saved target is the one the timer is using. It is written
      // as local time in the general format that ParseGeneral reads on the next start.
      SavedData::SetString(Key("Egg"), eng::Culture::FormatGeneral(eng::WallClock::ToLocal(tm->targetTime)));
      SavedData::SetInt(Key("EggHatching"), 1);
    }
  }
}

// Saves the state at once. The bubble is limited to newborns because an egg also passes through
// CanGrow, where its jumping is the cue.
void AnimalBabyBehaviour::ChangeState(AnimalBabyState s) {
  state = s;
  SavedData::SetInt(Key("babyState"), static_cast<int>(s));
  if (type == AnimalLifeTypes::Newborn && s == AnimalBabyState::CanGrow)
    if (MindBubble* b = mindBubble.Get()) b->Show(MindBubbleState::Growup);
}

// Saves the status, then starts its animation, bubble and sound. Sleep and Eat also set eatState
// and its timer, which UpdateNewborn counts down; Idle and Hungry leave both alone.
void AnimalBabyBehaviour::ChangeStatus(AnimalBabyStatus s) {
  status = s;
  SavedData::SetInt(Key("babyStatus"), static_cast<int>(s));
  switch (s) {
    case AnimalBabyStatus::Sleep: {
      newbornAnimator->PlayAni(newbornSleepAni, true);
      newbornAnimator->AddToPlaySequence(newbornSleepEndAni, false, eng::Random::Range(minSleepTime, maxSleepTime));
      eatState = AnimalBabyEatState::Sleep;
      eatStateTimer = eng::Random::Range(minSleepTime, maxSleepTime);
      break;
    }
    case AnimalBabyStatus::Idle:
      PlayIdle();
      break;
    case AnimalBabyStatus::Hungry:
      if (MindBubble* b = mindBubble.Get()) b->Show(MindBubbleState::BabyEat);
      newbornAnimator->PlayAni(newbornAwakeAni, true);
      if (World::instance) World::instance->ActivateMilkBottleUI();
      break;
    case AnimalBabyStatus::Eat:
      if (MindBubble* b = mindBubble.Get()) b->Show(MindBubbleState::Happy);
      Play(Sounds::BabyEating);
      ++feedToGrowCounter;
      SavedData::SetInt(Key("feedToGrowCounter"), feedToGrowCounter);
      newbornAnimator->PlayAni(newbornEatAni, true);
      eatState = AnimalBabyEatState::Eating;
      // The eating loop lasts 6 seconds and UpdateNewborn adds 2 for the ending, so a meal takes 8
      // seconds before the nap.
      eatStateTimer = 6;
      break;
  }
}

// Leaving CanInteract stops the meal cycle in UpdateNewborn and lets OnTouch accept the tap. The
// Idle status shows no bubble, so the Growup bubble from ChangeState stays.
void AnimalBabyBehaviour::NewbornCanGrow() {
  ChangeState(AnimalBabyState::CanGrow);
  ChangeStatus(AnimalBabyStatus::Idle);
  eatState = AnimalBabyEatState::None;
}

void AnimalBabyBehaviour::PlayIdle() {
  if (type == AnimalLifeTypes::Newborn)
    newbornAnimator->PlayAni(newbornAwakeAni, true);
  else if (type == AnimalLifeTypes::Egg)
    eggAnimator->PlayAni(eggIdleAni, true);
}

// --- Frames ------------------------------------------------------------------------------------

void AnimalBabyBehaviour::Update() {
  const float dt = eng::Time::deltaTime;
  if (scale < 1) {
    // Four units per second, capped at 1: with frames of 0.1 s the scale goes 0.4, 0.8, 1.
    scale = std::min(1.0f, scale + dt * 4);
    transform().SetLocalScale({scale, scale, scale});
  }
  if (tapToHatchCooldown > 0) tapToHatchCooldown -= dt;
  if (type == AnimalLifeTypes::Egg)
    UpdateEgg();
  else if (type == AnimalLifeTypes::Newborn)
    UpdateNewborn(dt);
  // Placed after the stage logic, because UpdateEgg may have switched to the newborn skeleton in
  // this same frame.
  PlaceMindBubble();
}

// While it shows, the bubble sits on top of whichever presentation shows, in front of it.
void AnimalBabyBehaviour::PlaceMindBubble() {
  MindBubble* b = mindBubble.Get();
  const eng::SkeletonAnimation* s = currentSkeletonObj.Get();
  if (!b || !s || !b->IsShowing()) return;
  b->transform().SetLocalPosition({0, RenderedHeight(*s), -3});
}

// Turns a finished countdown into the CanGrow state, keeps the ready egg jumping, and hatches it
// once enough taps are counted. OnTouch only raises the counter; the hatching itself happens here
// on a later frame.
void AnimalBabyBehaviour::UpdateEgg() {
  if (Timer* tm = timer.Get(); tm && tm->IsDone()) {
    tm->Hide();
    eggJump = eggAnimator->PlayAni(eggHatchAni, false);
    Play(Sounds::AnimalEggJump);
    ChangeState(AnimalBabyState::CanGrow);
  }
  if (state != AnimalBabyState::CanGrow) return;
  // The ready egg keeps jumping.
  if (!eggJump || eggJump->IsComplete() || !eggJump->IsActive()) {
    eggJump = eggAnimator->PlayAni(eggHatchAni, false);
    Play(Sounds::AnimalEggJump);
  }
  ShowCrack();
  // Uses >= rather than equality, so a stored count above the current tapToHatchCount still
  // hatches the egg.
  if (tapToHatchCounter >= tapToHatchCount) {
    Play(Sounds::EggHatch);
    if (MindBubble* b = mindBubble.Get(); b && b->CanGrowUp()) b->Hide();
    // Only the copy is changed; Init takes it over into data together with the type.
    AnimalData next = data;
    next.lifeType = AnimalLifeTypes::Newborn;
    Init(next);
  }
}

// Waits out the greeting, then steps the meal cycle. Eating runs into EatingEnd, then Sleep, and
// after the nap the animal is hungry again or ready to grow. With feedToGrowCount 3, the nap after
// the third meal ends in NewbornCanGrow.
void AnimalBabyBehaviour::UpdateNewborn(float dt) {
  if (state == AnimalBabyState::ShowAffection) {
    affectionTimer += dt;
    if (affectionTimer > affectionTime) {
      ChangeState(AnimalBabyState::CanInteract);
      ChangeStatus(AnimalBabyStatus::Hungry);
      if (World::instance) World::instance->ActivateMilkBottleUI();
    }
    return;
  }
  if (state != AnimalBabyState::CanInteract) return;
  // A hungry newborn has no deadline, so its timer stands still until a meal changes eatState.
  if (eatState != AnimalBabyEatState::Hungry) eatStateTimer -= dt;
  if (eatStateTimer > 0) return;
  switch (eatState) {
    case AnimalBabyEatState::Eating:
      newbornAnimator->PlayAni(newbornEatEndAni, false);
      eatState = AnimalBabyEatState::EatingEnd;
      eatStateTimer = 2;
      break;
    case AnimalBabyEatState::EatingEnd:
      // In the tutorial one meal is enough: the nap and the meal count are skipped.
      if (World::tutorialMode)
        NewbornCanGrow();
      else
        ChangeStatus(AnimalBabyStatus::Sleep);
      break;
    case AnimalBabyEatState::Sleep:
      if (feedToGrowCounter < feedToGrowCount) {
        // Cleared before the status change because Hungry does not touch eatState; left at Sleep,
        // this case would run again on the next frame.
        eatState = AnimalBabyEatState::None;
        ChangeStatus(AnimalBabyStatus::Hungry);
      } else {
        NewbornCanGrow();
      }
      break;
    case AnimalBabyEatState::Hungry:
    case AnimalBabyEatState::None:
      break;
  }
}

// The slot "crack" shows crack1 after the first counted tap, crack2 after the second, and so on.
void AnimalBabyBehaviour::ShowCrack() {
  eng::SkeletonAnimation* s = eggSkeleton.Get();
  if (!s || !s->valid()) return;
  // With no counted tap the slot is left alone, and the upper bound keeps the name within crack1
  // to crack4 when tapToHatchCount is 4.
  if (tapToHatchCounter >= 1 && tapToHatchCounter <= tapToHatchCount) {
    const std::string name = "crack" + std::to_string(tapToHatchCounter);
    if (s->skeleton()->FindSlot("crack") && s->skeleton()->FindSlot("crack")->attachmentName != name)
      s->skeleton()->SetAttachment("crack", name);
  }
}

// Activates the skeleton passed in and deactivates the other; null hides both.
void AnimalBabyBehaviour::ShowPresentation(eng::SkeletonAnimation* show) {
  for (eng::SkeletonAnimation* s : {eggSkeleton.Get(), newbornSkeleton.Get()})
    if (s) s->gameObject().SetActive(s == show);
}

// --- Taps --------------------------------------------------------------------------------------

void AnimalBabyBehaviour::OnTouch(const PelkTouchPtr&) {
  if (state != AnimalBabyState::CanGrow) return;
  if (type == AnimalLifeTypes::Egg) {
    Play(Sounds::EggCrack);
    eng::ParticleEmitter::Spawn(templateFXEgg, transform().position() + eng::Vec3{0, 0.7f, -0.5f}, GameParent());
    // Each tap on a ready egg gives the sound and chips, but only one outside the cool-down
    // counts. With 0.5 s, taps at 0, 0.2 and 0.6 s count as two. The count is saved at once, so
    // the cracks survive a restart.
    if (tapToHatchCooldown <= 0) {
      ++tapToHatchCounter;
      tapToHatchCooldown = tapCooldownTime;
      SavedData::SetInt(Key("tapToHatchCounter"), tapToHatchCounter);
    }
  } else if (type == AnimalLifeTypes::Newborn) {
    // Taken before Init, because that call ends in GrowUp, which destroys this object.
    const eng::Vec3 at = transform().position();
    AnimalData next = data;
    next.lifeType = AnimalLifeTypes::Adult;
    Init(next);
    // The key carries no id, so the coin gift comes once per saved game, whichever animal grows up
    // first.
    if (SavedData::GetInt("FirstGiftCoins", 0) == 0) {
      if (World* world = World::instance) world->CreateGift(GiftboxType::Coins, true, at);
      SavedData::SetInt("FirstGiftCoins", 1);
    }
  }
}

// --- Growing up --------------------------------------------------------------------------------

void AnimalBabyBehaviour::GrowUp() {
  World* world = World::instance;
  const eng::Vec3 at = transform().position();
  // Tested before CreateGrownAnimal below, while the world still has no adult.
  if (world && world->animals.empty()) {
    // The first adult of a game brings two toy gift boxes; the index key tells each which toy it holds.
    SavedData::SetInt("ToyGiftIndex", 1);
    world->CreateGift(GiftboxType::ItemLevel, true, at);
    SavedData::SetInt("ToyGiftIndex", 2);
    world->CreateGift(GiftboxType::ItemLevel, true, at);
  }
  GoogleAnalytics::TrackEvent("Pet", "Pet Collected", std::to_string(data.id), GoogleAnalytics::NO_VALUE);
  SavedData::SetInt("GamesUnlocked", 1);
  if (world && world->uiGames) world->uiGames->SetActive(true);

  if (world) world->CreateGrownAnimal(data.type, AnimalLifeTypes::Adult, at);
  Play(Sounds::AnimalBirthday);

  if (world) {
    auto isThis = [this](const eng::Ref<AnimalBabyBehaviour>& r) { return r.id() == id(); };
    // OnDestroy would also remove these entries, but ActivateMilkBottleUI is called here first and
    // has to find the lists without this animal.
    std::erase_if(world->newborns, isThis);
    std::erase_if(world->newbornsHatched, isThis);
    world->ActivateMilkBottleUI();
  }
  eng::ParticleEmitter::Spawn(FXStarExplosion, at + eng::Vec3{0, 0.8f, -0.5f}, GameParent());
  // Kept last, since the steps above still use this object's record and id.
  eng::GameObject::Destroy(&gameObject());
}

}  // namespace Pelkin
