#pragma once
// The basketball game flow: three animals are fired one at a time at a basket; one that drops
// through the ring onto the reward clears the level, and the next level moves the basket to a new
// size, height and movement. The run is won at the last level or a newly reached trophy level and
// lost when no animal is left; once every trophy is owned the game is endless (random levels, the
// record to beat). The animals, the cannon and the shot physics report here.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "src/animals/animal_types.h"
#include "src/minigames/basketball/basketball_game_state.h"
#include "src/minigames/basketball/level_data.h"
#include "src/ui/popups/reward_data.h"

namespace eng {
class Text;
}

namespace Pelkin {

class BasketballAnimal;
class BasketballCannon;
class BasketballProgress;
class BasketballReward;
class CoinsBar;

class BasketballGameController : public eng::Component {
 public:
  const char* TypeName() const override { return "BasketballGameController"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static inline BasketballGameController* instance = nullptr;

  // Scene.
  eng::Ref<eng::GameObject> leftWall, rightWall;
  eng::Ref<BasketballProgress> progress;
  std::string coinHitEffect = "effects/star_burst.json", cannonShotEffect = "effects/star_burst.json";
  eng::Ref<eng::GameObject> popupWin, popupLose;  // the result popup while one is shown
  eng::Ref<eng::GameObject> basketLarge, basketMedium, basketSmall, basketFrame;
  eng::Ref<BasketballCannon> cannon;
  eng::Ref<CoinsBar> coinsBar;
  std::vector<eng::Ref<BasketballAnimal>> animals;
  std::vector<eng::Ref<eng::GameObject>> waitingSpots;  // 0 at the cannon, then the queue
  std::vector<LevelData> levelData;
  std::vector<int> trophieLevels;
  float orthographicSize = 4;  // of the scene's camera
  // Endless mode's counters, shown instead of the progress bar: levels cleared and the record to beat.
  eng::Ref<eng::GameObject> endlessCounters;
  eng::Ref<eng::Text> endlessLevelsText, endlessRecordText;

  // Run.
  BasketballGameState state = BasketballGameState::Init;
  int currentLevel = 0;
  bool endlessMode = false;
  int endlessLevelCount = 0;
  std::vector<eng::Ref<BasketballAnimal>> gamePlayAnimals;
  std::vector<AnimalTypes> skinNames;
  std::vector<AnimalTypes> availableSkins;
  eng::Ref<eng::GameObject> activeBasket;
  eng::Ref<BasketballReward> reward;
  int initialCoinValue = 0;

  // Basket motion.
  float speed = 0, lerpTimer = 0, posXTimer = 0, posYTimer = 0;
  eng::Vec3 basketBeginPos, basketEndPos, frameBeginPos, frameEndPos;
  eng::Vec3 basketLargeInitialPos, basketMediumInitialPos, basketSmallInitialPos, frameInitialPos;
  static constexpr float slowSpeed = 2, fastSpeed = 4, amplitude = 1.6f, levelTransitionTime = 0.8f;

  void Restart();
  void ExitGame();
  void LoadHome();
  void MountNextAnimal();
  void CheckGameState();
  void IncreaseLevel();
  void InitLevel();
  void BeginIntro();
  void InitGameAnimals();
  bool TryGiveTrophy();
  void GameComplete();
  void GameLose();
  RewardData CreateRewardData();
  // Moves the animal to the end of the queue (it scored).
  void MoveToEndOfQueue(BasketballAnimal& a);
  void RemoveFromGame(BasketballAnimal& a);
  bool Contains(const BasketballAnimal& a) const;
  const LevelData* CurrentLevel() const;
  // Highest believable stored best score; beyond it (or below 0) the store is mended at start.
  static constexpr int kMaxHighscore = 1000000;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PickSkins();
  void ShowEndlessCounters();
  // A stored trophy count beyond the trophies there are is mended (with a log line) before use.
  void MendStoredTrophyLevel();
  void ApplySkins();
  void SetBasketSize(const LevelData& level);
  void SetBasketPosition(const LevelData& level);
  void LevelTransitionFrame();
  void BasketMovementFrame();
  void HidePopups();
  bool Ended() const {
    return state == BasketballGameState::Win || state == BasketballGameState::Lose || state == BasketballGameState::Exit;
  }
  // The result popup waits until every coin of the run has landed, so it counts them all.
  enum class PendingResult { None, Win, Lose };
  PendingResult pendingResult_ = PendingResult::None;
  void ShowResultOnceCoinsLanded();
  bool firstBasket_ = true;
};

}  // namespace Pelkin
