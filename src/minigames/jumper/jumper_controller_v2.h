#pragma once
// The jumper: an animal hops up a tower of platforms, one row up and one column left or right a
// tap. Rows come from JumperRowGenerator as the animal climbs; this component shows them, moves the
// animal, follows it with the camera, shifts the whole world down by one ring of rows whenever the
// camera has climbed that far (so coordinates stay small however long the climb), and ends the run
// on a fall, a fake or crumbled platform, or the gift. Column c stands at x = 3 (c − 3), row r at
// y = 6 r; a platform's top is at its row's height.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "src/minigames/jumper/jumper_row_generator.h"
#include "src/minigames/jumper/jumper_state.h"
#include "src/ui/popups/reward_data.h"

namespace eng {
class Camera;
class GameObject;
class RectTransform;
class SkeletonAnimation;
class Text;
}  // namespace eng

namespace Pelkin {

class JumperPlatformV2;

class JumperControllerV2 : public eng::Component {
 public:
  const char* TypeName() const override { return "JumperControllerV2"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static inline JumperControllerV2* instance = nullptr;

  // Grid.
  static constexpr int gridWidth = JumperRowGenerator::kGridWidth;
  int gridHeight = 10;
  float platformWidth = 3;    // column spacing, world units
  float platformSpacing = 6;  // row spacing, world units
  std::unique_ptr<JumperRowGenerator> rows;            // the logical tower
  std::vector<eng::Ref<JumperPlatformV2>> gridPlatforms;  // its platforms, by ring row × column
  int introducedPlatforms = 0;
  int checkpointIndex = 0;  // running index of the gift row; 0 = none
  int jumperLevel = 0;

  // Animal and hop.
  eng::Ref<eng::GameObject> animal;
  eng::Ref<eng::SkeletonAnimation> skelAnim;
  int animalX = 3, animalY = 0;
  eng::Ref<JumperPlatformV2> currentPlatform;
  bool jumping = false;
  float jumpTime = 0;   // 0..1 over a hop
  float jumpSpeed = 2;  // hops a second
  float jumpHeight = 2.2f;
  eng::Vec3 jumpStart, jumpEnd;
  bool falling = false;  // descending half of a hop
  int queuedInput = 0;   // −1 left, +1 right
  bool fell = false;
  float fallVelocity = 0;
  float gravity = -8;

  // Camera and world shift.
  eng::Ref<eng::Camera> gameCamera;
  float jumperY = 0;
  float jumperCamOffset = 4;
  float smoothTime = 0.35f;
  eng::Vec3 cameraVelocity;
  float repositionDistance = 60;  // gridHeight × platformSpacing
  int chunkIndex = 0;
  std::vector<eng::Ref<eng::GameObject>> transformsToReposition;  // coins and effects
  eng::Ref<eng::GameObject> worldRoot;  // platforms, coins and the gift live under it

  // Progress and input.
  eng::Ref<eng::GameObject> uiProgress;
  eng::Ref<eng::RectTransform> rectProgress, rectAnimal, rectGiftBox;
  eng::Ref<eng::GameObject> btnLeft, btnRight, textStartGame, backButton;
  eng::Ref<eng::Text> textScore;
  bool started = false;

  // Run.
  int coinsCollected = 0;
  bool giftCollected = false;
  float gameOverTime = 1, gameOverTimer = 0;
  bool isGameOverComplete = false;
  JumperState jumperState = JumperState::GAMEPLAY;

  void Back();
  void Restart();
  void GoLeft() { Hop(-1); }
  void GoRight() { Hop(+1); }
  void GenerateRow();
  void Failed(bool isFalling);
  void TakeGift();
  void AddCoin();
  void ShowGameOverUI();
  void GameLost();
  RewardData CreateRewardData();
  float GridX(int column) const { return platformWidth * static_cast<float>(column - 3); }
  int Score() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Hop(int direction);
  void PlaceRow(const JumperRowGenerator::Row& row);
  JumperPlatformV2* CreatePlatform(int kind, eng::Vec3 at);
  JumperPlatformV2* PlatformAt(int ringRow, int column) const;
  void DestroyPlatform(JumperPlatformV2& p);
  void HopFrame();
  void Land();
  void TouchInput();
  void FailedFrame();
  void RepositionUpdate();
  void ProgressFrame();
  void FollowCamera();
  void SetAnimation(const char* name, bool loop);
  bool pressedLeft_ = false, pressedRight_ = false;
  float lastAnimalY_ = 0;
  float lastVerticalSpeed_ = 0;
  bool showedResult_ = false;
};

}  // namespace Pelkin
