/*
 * Runs a basketball round as a state machine stepped by Update. Start reads the stored values,
 * picks skins and fills the queue gamePlayAnimals; once its animals are Ready, BeginIntro places
 * them and InitLevel prepares a basket, which LevelTransition slides in and Gameplay sweeps.
 * currentLevel and the queue decide the outcome: InitLevel and CheckGameState test both and end
 * the run through GameComplete or GameLose. Those set an ended state and leave the result in
 * pendingResult_ until it can be shown. Restart resets the run and enters the same path at
 * BeginIntro.
 */
#include "src/minigames/basketball/basketball_game_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/text.h"
#include "src/core/audio/music_controller.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/coins_bar.h"
#include "src/core/world/scenes.h"
#include "src/minigames/basketball/basketball_animal.h"
#include "src/minigames/basketball/basketball_cannon.h"
#include "src/minigames/basketball/basketball_progress.h"
#include "src/minigames/basketball/basketball_reward.h"
#include "src/minigames/basketball/stored_int.h"
#include "src/minigames/shell/minigame_shell.h"
#include "src/services/analytics/ad_services.h"
#include "src/services/analytics/google_analytics.h"

namespace Pelkin {
namespace {

// Eases towards the end and lands exactly on it once t reaches 1.
eng::Vec3 EaseTo(eng::Vec3 from, eng::Vec3 to, float t) {
  // Without the clamp a late frame would run backwards: at t = 1.5 the curve gives 2.25 * 0 = 0,
  // which is the start again.
  t = eng::Clamp01(t);
  return eng::Lerp(from, to, t * t * (3 - 2 * t));
}

eng::Vec3 LocalOf(const eng::Ref<eng::GameObject>& o) { return o ? o->transform().localPosition() : eng::Vec3{}; }

}  // namespace

void BasketballGameController::DescribeFields(eng::FieldSink& out) const {
  out.Add("state", static_cast<int>(state));
  out.Add("currentLevel", currentLevel);
  out.Add("endlessMode", endlessMode);
  out.Add("endlessLevelCount", endlessLevelCount);
  out.Add("gamePlayAnimals", static_cast<int>(gamePlayAnimals.size()));
  out.Add("activeBasket", activeBasket ? std::string_view(activeBasket->name) : std::string_view(""));
  out.Add("speed", speed);
}

// Clears the pointer only if it is still this object's, so a controller that has started since
// keeps its own registration.
void BasketballGameController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Null when currentLevel is out of range, as it is once the last level has been cleared, so
// callers must check.
const LevelData* BasketballGameController::CurrentLevel() const {
  if (currentLevel < 0 || currentLevel >= static_cast<int>(levelData.size())) return nullptr;
  return &levelData[static_cast<size_t>(currentLevel)];
}

void BasketballGameController::Start() {
  endlessMode = false;
  // Half the view's width at 16:9. With a size of 4 it is about 7.11, which puts the walls at
  // about -9.11 and 9.11.
  const float w = orthographicSize * 1920.0f / 1080.0f;
  if (leftWall && rightWall) {
    const eng::Vec3 p = leftWall->transform().localPosition();
    leftWall->transform().SetLocalPosition({-w - 2, p.y, p.z});
    rightWall->transform().SetLocalPosition({w + 2, p.y, p.z});
  }
  if (MusicController* music = MusicController::instance) music->PlayBasketballSoundtrack();
  availableSkins.clear();
  skinNames = {AnimalTypes::hamster};
  instance = this;
  state = BasketballGameState::Init;
  // The baseline for the coins of this run; CreateRewardData subtracts it from the bar's value.
  initialCoinValue = SavedData::GetInt("Coins", 0);
  if (CoinsBar* bar = coinsBar.Get()) bar->SetValue(initialCoinValue);
  basketLargeInitialPos = LocalOf(basketLarge);
  basketMediumInitialPos = LocalOf(basketMedium);
  basketSmallInitialPos = LocalOf(basketSmall);
  frameInitialPos = LocalOf(basketFrame);
  // A best that is no number or out of range is mended here, before any result is recorded over it.
  if (SavedData::HasKey("BasketballHighscore")) {
    const int best = ReadStoredInt("BasketballHighscore", 0, 0, kMaxHighscore);
    if (best != SavedData::GetInt("BasketballHighscore", -1)) SavedData::SetInt("BasketballHighscore", best);
  }
  // Must come before InitTrophy, because the progress bar works from the same stored count.
  MendStoredTrophyLevel();
  PickSkins();
  InitGameAnimals();
  GoogleAnalytics::TrackPageview("Basketball");
  if (BasketballProgress* p = progress.Get()) {
    p->InitTrophy();
    if (!p->isActive) endlessMode = true;
  }
  ShowEndlessCounters();
}

void BasketballGameController::MendStoredTrophyLevel() {
  if (!SavedData::HasKey("trophieLevel")) return;
  // The room's shelf and trophy popup read the count too: it is mended in the store, not only here.
  const int won = ReadStoredInt("trophieLevel", 0, 0, static_cast<int>(trophieLevels.size()));
  if (won != SavedData::GetInt("trophieLevel", -1)) SavedData::SetInt("trophieLevel", won);
}

void BasketballGameController::ShowEndlessCounters() {
  if (eng::GameObject* c = endlessCounters.Get()) c->SetActive(endlessMode);
  if (!endlessMode) return;
  if (eng::Text* t = endlessLevelsText.Get()) t->text = std::to_string(endlessLevelCount);
  if (eng::Text* t = endlessRecordText.Get()) t->text = std::to_string(SavedData::GetInt("BasketballHighscore", 0));
}

// The hamster is already in the list, so two places are open. With fewer than two other skins both
// go to the cat; with two or more the draw repeats until it finds one not yet listed, and two
// distinct candidates are enough for the loop to end.
void BasketballGameController::PickSkins() {
  for (int i = 0; i < kAnimalTypeCount; ++i) {
    const auto kind = static_cast<AnimalTypes>(i);
    if (kind != AnimalTypes::hamster && SavedData::GetInt(AnimalTypeName(kind), -1) == 3) availableSkins.push_back(kind);
  }
  while (skinNames.size() < 3) {
    if (availableSkins.size() < 2) {
      skinNames.push_back(AnimalTypes::cat);
      continue;
    }
    const AnimalTypes pick = availableSkins[static_cast<size_t>(eng::Random::RangeInt(0, static_cast<int>(availableSkins.size()) - 1))];
    if (std::find(skinNames.begin(), skinNames.end(), pick) == skinNames.end()) skinNames.push_back(pick);
  }
}

void BasketballGameController::InitGameAnimals() {
  gamePlayAnimals.clear();
  // Counts down in list order: the first animal gets 3, the second 2, the third 1. An empty
  // reference uses up no number.
  int index = 3;
  for (const auto& ref : animals)
    if (BasketballAnimal* a = ref.Get()) {
      gamePlayAnimals.emplace_back(a);
      a->InitOffSreenPosition(index--);
    }
}

void BasketballGameController::ApplySkins() {
  // Skins are matched to animals by queue place, so with fewer skins than animals none is changed
  // rather than reading past the end.
  if (skinNames.size() < gamePlayAnimals.size()) return;
  for (size_t k = 0; k < gamePlayAnimals.size(); ++k)
    if (BasketballAnimal* a = gamePlayAnimals[k].Get()) a->SetSkin(std::string(AnimalTypeName(skinNames[k])));
}

void BasketballGameController::BeginIntro() {
  for (size_t k = 0; k < gamePlayAnimals.size(); ++k) {
    BasketballAnimal* a = gamePlayAnimals[k].Get();
    if (!a) continue;
    // An animal with no spot of its own gets a null target.
    a->SetTarget(k < waitingSpots.size() ? waitingSpots[k].Get() : nullptr);
    a->GoToTarget(0);
    // Animals must not knock each other about in flight or in the queue, so collisions are
    // switched off for every pair that has colliders.
    for (const auto& other : gamePlayAnimals)
      if (BasketballAnimal* b = other.Get(); b && b != a && a->myCollider && b->myCollider)
        eng::Physics::IgnoreCollision(*a->myCollider.Get(), *b->myCollider.Get());
  }
  state = BasketballGameState::Intro;
  InitLevel();
}

void BasketballGameController::Update() {
  MinigameShell* shell = MinigameShell::instance;
  // Comes before the Ended() return, because a result is pending only in an ended state and has to
  // be retried each frame.
  if (pendingResult_ != PendingResult::None) ShowResultOnceCoinsLanded();
  if (Ended()) {
    // The shell runs the leaving procedure once goBack is set.
    return;
  }
  if (shell && shell->goBack) return;  // goBack outside an ending state waits for one
  switch (state) {
    case BasketballGameState::Init: {
      // An empty queue counts as not ready; the loop alone would let it pass.
      bool ready = !gamePlayAnimals.empty();
      for (const auto& a : gamePlayAnimals)
        if (!a || a->state != BasketballAnimalState::Ready) ready = false;
      if (ready) {
        ApplySkins();
        BeginIntro();
      }
      break;
    }
    case BasketballGameState::Intro:
      if (BasketballCannon* c = cannon.Get(); c && c->state == ToyState::Equipped) state = BasketballGameState::Gameplay;
      break;
    case BasketballGameState::LevelTransition:
      LevelTransitionFrame();
      break;
    case BasketballGameState::Gameplay:
      BasketMovementFrame();
      break;
    default:
      break;
  }
}

void BasketballGameController::InitLevel() {
  if (Ended()) return;
  // TryGiveTrophy is asked first, so a trophy that falls due on reaching the end of the list is
  // still stored. The second test also keeps the index below within levelData.
  if (TryGiveTrophy() || currentLevel >= static_cast<int>(levelData.size())) {
    GameComplete();
    return;
  }
  if (gamePlayAnimals.empty()) {
    GameLose();
    return;
  }
  const LevelData& level = levelData[static_cast<size_t>(std::max(currentLevel, 0))];
  SetBasketSize(level);
  if (BasketballReward* r = reward.Get()) {
    r->InitReward(level);
    r->Show();
  }
  SetBasketPosition(level);
  posYTimer = 0;
  lerpTimer = 0;
  state = BasketballGameState::LevelTransition;
}

void BasketballGameController::SetBasketSize(const LevelData& level) {
  const bool hadBasket = static_cast<bool>(activeBasket);
  // Taken before activeBasket is replaced, so the new size starts where the old basket stood, even
  // in the middle of a sweep.
  if (hadBasket) basketBeginPos = activeBasket->transform().localPosition();
  for (const auto& b : {basketLarge, basketMedium, basketSmall})
    if (b) b->SetActive(false);
  const auto size = static_cast<BasketSize>(level.basketSize);
  // Any size other than Small or Medium selects the large basket.
  eng::Ref<eng::GameObject> chosen = size == BasketSize::Small ? basketSmall : size == BasketSize::Medium ? basketMedium : basketLarge;
  activeBasket = chosen;
  // Cleared first so that InitLevel never sets up the previous basket's reward when this one is
  // missing or has no children.
  reward = nullptr;
  if (!chosen) return;
  chosen->SetActive(true);
  if (!chosen->children().empty()) reward = chosen->children().front()->GetComponent<BasketballReward>();
  const float r = eng::Random::Range(2, 4);
  const auto move = static_cast<BasketMovement>(level.basketMovement);
  // Still and vertically moving baskets rest 2 to 4 units left of centre: r = 3 ends at x = -3.
  // Horizontal ones end at x = 0, where their sweep begins.
  float shift = (move == BasketMovement::None || move == BasketMovement::VerticalSlow || move == BasketMovement::VerticalFast) ? r : 0;
  if (firstBasket_ || !hadBasket) {
    firstBasket_ = false;
    basketBeginPos = chosen->transform().localPosition();
    shift = 0;
  } else {
    chosen->transform().SetLocalPosition(basketBeginPos);
  }
  basketEndPos = {-shift, basketBeginPos.y, basketBeginPos.z};
  // With no distance to cover the timer starts full, so the first transition frame goes straight
  // on to the height.
  posXTimer = basketBeginPos == basketEndPos ? levelTransitionTime : 0;
}

void BasketballGameController::SetBasketPosition(const LevelData& level) {
  // Starts from wherever the last vertical sweep left the frame, so the height changes without a
  // jump.
  frameBeginPos = LocalOf(basketFrame);
  switch (level.basketPosition) {
    case 0: frameEndPos = {0, 0, 0}; break;
    case 1: frameEndPos = {0, -1, 0}; break;
    case 2: frameEndPos = {0, -2, 0}; break;
    default:
      eng::Log::Warning("Basketball: level " + std::to_string(currentLevel) + " has basketPosition " +
                        std::to_string(level.basketPosition) + "; the basket keeps its height");
      frameEndPos = frameBeginPos;
  }
}

// Two stages in turn, 0.8 s each: the basket slides sideways, then the frame moves to its height.
// The first stage starts from the basket's current position each frame, so it closes in faster
// than the plain curve, yet still lands exactly on basketEndPos at t = 1.
void BasketballGameController::LevelTransitionFrame() {
  const float dt = eng::Time::deltaTime;
  posXTimer += dt;
  if (eng::GameObject* b = activeBasket.Get())
    b->transform().SetLocalPosition(
        EaseTo(b->transform().localPosition(), basketEndPos, posXTimer / levelTransitionTime));
  if (posXTimer < levelTransitionTime) return;
  posYTimer += dt;
  if (eng::GameObject* f = basketFrame.Get())
    f->transform().SetLocalPosition(EaseTo(frameBeginPos, frameEndPos, posYTimer / levelTransitionTime));
  if (posYTimer < levelTransitionTime) return;
  const LevelData* level = CurrentLevel();
  const auto move = level ? static_cast<BasketMovement>(level->basketMovement) : BasketMovement::None;
  speed = move == BasketMovement::None ? 0
          : (move == BasketMovement::VerticalFast || move == BasketMovement::HorizontalFast) ? fastSpeed
                                                                                             : slowSpeed;
  // The sweep must begin at phase 0, the place where the transition ended, or the basket would
  // jump.
  lerpTimer = 0;
  state = BasketballGameState::Gameplay;
}

void BasketballGameController::BasketMovementFrame() {
  const LevelData* level = CurrentLevel();
  if (!level) return;
  const auto move = static_cast<BasketMovement>(level->basketMovement);
  if (move == BasketMovement::None) return;
  // Slow speed 2 advances the phase by 1 a second, so a sweep there and back takes 2 s; fast speed
  // 4 takes 1 s.
  lerpTimer += eng::Time::deltaTime * speed * 0.5f;
  const float p = eng::PingPong(lerpTimer, 1);
  if (move == BasketMovement::VerticalSlow || move == BasketMovement::VerticalFast) {
    if (eng::GameObject* f = basketFrame.Get())
      f->transform().SetLocalPosition({0, eng::Lerp(frameEndPos.y, frameEndPos.y - amplitude, p), 0});
  } else if (eng::GameObject* b = activeBasket.Get()) {
    // Sweeps left only, by 1.6 * 1.5 = 2.4 units: from x = 0 to x = -2.4 and back.
    b->transform().SetLocalPosition(
        {eng::Lerp(basketEndPos.x, basketEndPos.x - amplitude * 1.5f, p), b->transform().localPosition().y, 0});
  }
}

void BasketballGameController::IncreaseLevel() {
  if (endlessMode) {
    // With two or more levels the last one is never drawn: ten levels give an upper bound of 8.
    // max keeps the bound from going negative for a shorter list.
    currentLevel = eng::Random::RangeInt(0, std::max(0, static_cast<int>(levelData.size()) - 2));
    endlessLevelCount += 1;
    ShowEndlessCounters();
  } else {
    currentLevel += 1;
  }
}

// Has a lasting effect: it marks the trophy owned, so a second call at the same level returns
// false. An owned trophy no longer ends the run, and later runs can play on past its level.
bool BasketballGameController::TryGiveTrophy() {
  if (endlessMode) return false;
  for (int level : trophieLevels) {
    const std::string key = "trophie" + std::to_string(level) + "owned";
    if (SavedData::GetInt(key, 0) == 1 || level != currentLevel) continue;
    SavedData::SetInt(key, 1);
    SavedData::SetInt("scrollToTrophy", 1);
    const int count = static_cast<int>(trophieLevels.size());
    const int won = ReadStoredInt("trophieLevel", 0, 0, count);
    if (won < count) SavedData::SetInt("trophieLevel", won + 1);
    return true;
  }
  return false;
}

// Drops dead and removed animals first, which makes the unchecked pointer below valid, then moves
// the rest up: if A leaves A, B, C, then B goes to spot 0 at the cannon and C to spot 1.
void BasketballGameController::MountNextAnimal() {
  std::erase_if(gamePlayAnimals, [](const eng::Ref<BasketballAnimal>& a) {
    return !a || a->state == BasketballAnimalState::RemoveFromScreen;
  });
  for (size_t k = 0; k < gamePlayAnimals.size(); ++k) {
    BasketballAnimal* a = gamePlayAnimals[k].Get();
    a->SetTarget(k < waitingSpots.size() ? waitingSpots[k].Get() : nullptr);
    a->GoToTarget(0);
  }
}

void BasketballGameController::MoveToEndOfQueue(BasketballAnimal& a) {
  auto it = std::find_if(gamePlayAnimals.begin(), gamePlayAnimals.end(), [&](const auto& r) { return r.Get() == &a; });
  // An animal already out of the queue is not brought back.
  if (it == gamePlayAnimals.end()) return;
  gamePlayAnimals.erase(it);
  gamePlayAnimals.emplace_back(&a);
}

void BasketballGameController::RemoveFromGame(BasketballAnimal& a) {
  std::erase_if(gamePlayAnimals, [&](const eng::Ref<BasketballAnimal>& r) { return r.Get() == &a; });
}

bool BasketballGameController::Contains(const BasketballAnimal& a) const {
  return std::any_of(gamePlayAnimals.begin(), gamePlayAnimals.end(), [&](const auto& r) { return r.Get() == &a; });
}

void BasketballGameController::CheckGameState() {
  if (Ended()) return;
  // Completion is tested before the empty queue, so clearing the last level with the last animal
  // is a win.
  if (currentLevel >= static_cast<int>(levelData.size())) GameComplete();
  else if (gamePlayAnimals.empty()) GameLose();
}

void BasketballGameController::GameComplete() {
  state = BasketballGameState::Win;
  pendingResult_ = PendingResult::Win;
  ShowResultOnceCoinsLanded();
}

void BasketballGameController::GameLose() {
  // Beating the record turns an endless loss into a win; equalling it does not. The comparison has
  // to happen before CreateRewardData hands the score to RecordHighscore.
  if (endlessMode && SavedData::GetInt("BasketballHighscore", 0) < endlessLevelCount) {
    GameComplete();
    return;
  }
  state = BasketballGameState::Lose;
  pendingResult_ = PendingResult::Lose;
  ShowResultOnceCoinsLanded();
}

void BasketballGameController::ShowResultOnceCoinsLanded() {
  if (MinigameShell* shell = MinigameShell::instance; shell && shell->goBack) {
    pendingResult_ = PendingResult::None;  // left before the coins landed: no result over the fade
    return;
  }
  if (const CoinsBar* bar = coinsBar.Get(); bar && !bar->coins.empty()) return;  // asked again next frame
  const bool win = pendingResult_ == PendingResult::Win;
  // Cleared before the popup is made, so Update does not show it a second time.
  pendingResult_ = PendingResult::None;
  if (MinigameShell* shell = MinigameShell::instance)
    (win ? popupWin : popupLose) = shell->ShowResult(win, CreateRewardData(), [] {
      if (instance) instance->Restart();
    }, [] {
      if (instance) instance->ExitGame();
    });
  SoundController::Play(win ? Sounds::BasketBallWin : Sounds::JumperFallDown);
}

RewardData BasketballGameController::CreateRewardData() {
  RewardData data;
  data.score = endlessMode ? endlessLevelCount : currentLevel;
  data.highscore = MinigameShell::RecordHighscore("BasketballHighscore", data.score);
  const CoinsBar* bar = coinsBar.Get();
  // Starting with 120 coins and ending on 135 gives 15; without a bar it is 0.
  data.coinsCollected = (bar ? bar->value : initialCoinValue) - initialCoinValue;
  if (!skinNames.empty())
    data.skinName = skinNames[static_cast<size_t>(eng::Random::RangeInt(0, static_cast<int>(skinNames.size()) - 1))];
  return data;
}

void BasketballGameController::HidePopups() {
  for (eng::Ref<eng::GameObject>* p : {&popupWin, &popupLose}) {
    if (eng::GameObject* o = p->Get()) eng::GameObject::Destroy(o);
    *p = nullptr;
  }
}

void BasketballGameController::Restart() {
  if (MinigameShell* shell = MinigameShell::instance; shell && shell->goBack) return;
  SoundController::Play(Sounds::ButtonClick);
  AdServices::ShowAd("forced", nullptr);
  HidePopups();
  pendingResult_ = PendingResult::None;
  endlessLevelCount = 0;
  currentLevel = 0;
  // Moves the baseline up so the next result counts only its own coins.
  if (const CoinsBar* bar = coinsBar.Get()) initialCoinValue = bar->value;
  if (BasketballProgress* p = progress.Get()) p->Restart();
  ShowEndlessCounters();  // a new record may have been set
  if (BasketballCannon* c = cannon.Get()) c->ResetCannon();
  state = BasketballGameState::Init;  // lets the set-up below run (InitLevel does nothing once ended)
  InitGameAnimals();
  BeginIntro();
}

void BasketballGameController::ExitGame() {
  // Set before leaving, so Update, InitLevel and CheckGameState stop acting on the run.
  state = BasketballGameState::Exit;
  LoadHome();
}

void BasketballGameController::LoadHome() {
  MinigameShell* shell = MinigameShell::instance;
  // A departure is already under way, so a second tap neither clicks nor leaves again.
  if (shell && shell->goBack) return;
  SoundController::Play(Sounds::ButtonClick);
  if (shell) shell->Leave(Scenes::Game);
}

}  // namespace Pelkin
