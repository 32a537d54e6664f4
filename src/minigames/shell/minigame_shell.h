#pragma once
// What every mini-game scene does the same way: the fade in from black, the scene's own coin bar,
// the result popups with score and best, the highscore rule, the gift to the room, and leaving
// (a 1-second fade out, the forced interstitial, then the room scene). One per mini-game scene,
// beside that game's controller, reached through `instance`; the controller calls into it and
// runs its own play only while `goBack` is false.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "src/core/world/coins_bar.h"
#include "src/core/world/scenes.h"
#include "src/ui/popups/reward_data.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

namespace Pelkin {

class MinigameShell : public eng::Component, public CoinImageHost {
 public:
  const char* TypeName() const override { return "MinigameShell"; }
  void DescribeFields(eng::FieldSink& out) const override;

  static inline MinigameShell* instance = nullptr;
  // Longest wait, in seconds, for a forced interstitial on screen to end: a state that never comes
  // back must not keep the player on black for good. While the advertisement configuration is
  // still loading (for ever, without a network) nothing is on screen and there is no wait.
  static constexpr float kMaxAdWaitSeconds = 4;

  eng::Ref<CoinsBar> coinsBar;                   // none in the drawing game
  std::vector<eng::Ref<eng::Image>> fadeImages;  // black overlays, faded together
  eng::Ref<eng::GameObject> canvas;              // where coin images and result popups go
  std::string templateCoin = "CoinFly";
  float fade = 1;       // overlay alpha; 0 for a game without a fade-in
  bool goBack = false;  // leaving has been requested
  bool showingAd = false;
  float adWait = 0;          // seconds the leaving has waited for the interstitial
  Scenes targetScene = Scenes::Game;  // the jumper's play-again reloads its own scene
  bool readyToLoad = false;  // the fade and any advertisement are over
  bool sceneLoadRequested = false;
  // While this holds (a picture still being written), the room is not loaded yet.
  std::function<bool()> holdLoad;

  // Requests leaving for `scene` (the room unless told otherwise); the fade starts next frame.
  void Leave(Scenes scene = Scenes::Game);
  // One step of the fade to black; true once it is complete.
  bool FadeOut();
  // The best result under `key` after this score counts (stored only when beaten).
  static int RecordHighscore(std::string_view key, int score);
  // Appends a toy gift to the room's "GiftList" (a missing list is an empty one) and counts it.
  // A stored list that cannot be read is kept aside (SetAsideUnreadableGiftList) and a new one
  // started. False when the list could not be stored.
  static bool AddGift();
  static constexpr const char* kUnreadableGiftListKey = "GiftListUnreadable";
  // Stores `text` under the first free key of kUnreadableGiftListKey (then with 2, 3, ...); returns it.
  static std::string SetAsideUnreadableGiftList(const std::string& text);
  // Creates the win or lose popup under the canvas with the result written in, and a play-again
  // and a home button wired to the given operations (a missing one is left out).
  eng::GameObject* ShowResult(bool win, const RewardData& data, std::function<void()> playAgain,
                              std::function<void()> home);

  // A coin image of `templateCoin` under the canvas, for the coin bar's flights.
  eng::GameObject* CreateCoinImage() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetOverlay();
  void LoadTarget();
};

}  // namespace Pelkin
