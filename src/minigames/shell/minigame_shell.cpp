#include "src/minigames/shell/minigame_shell.h"

#include <string>
#include <string_view>

#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/platform/json.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/platform/strings.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/coins_bar.h"
#include "src/core/world/gift_list.h"
#include "src/core/world/giftbox_type.h"
#include "src/scenes/text_styles.h"
#include "src/services/analytics/ad_services.h"
#include "src/ui/popups/back_key_close.h"
#include "src/ui/popups/popup_controller.h"
#include "src/ui/tweens/pressable.h"

namespace Pelkin {
namespace {

constexpr const char* kGiftWonLine = "minigame.gift_won";  // string id
constexpr const char* kGiftWonPicture = "art/gifts/gift_toy_a.svg";

// The gift box the run sent, where the result's own picture was, with its line under it.
void ShowGiftWon(eng::GameObject& panel) {
  if (eng::GameObject* icon = panel.Find("Icon")) icon->SetActive(false);
  eng::ui::CreateImage(&panel, "GiftWon", kGiftWonPicture, {0.5f, 0.5f}, {-330, -20}, {200, 200})->raycastTarget = false;
  eng::TextStyle style = InkStyle(34);
  style.wrap = true;
  eng::ui::CreateText(&panel, "GiftWonLine", eng::Tr(kGiftWonLine), style, {0.5f, 0.5f}, {-330, 125}, {330, 100})
      ->raycastTarget = false;
}

}  // namespace

void MinigameShell::DescribeFields(eng::FieldSink& out) const {
  out.Add("fade", fade);
  out.Add("goBack", goBack);
  out.Add("showingAd", showingAd);
  out.Add("adWait", adWait);
  out.Add("targetScene", static_cast<int64_t>(targetScene));
}

void MinigameShell::Awake() {
  instance = this;
  CoinsBar::imageHost = this;
}

void MinigameShell::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (CoinsBar::imageHost == this) CoinsBar::imageHost = nullptr;
}

eng::GameObject* MinigameShell::CreateCoinImage() {
  return eng::Templates::Create(templateCoin, {0, 0, 0}, canvas.Get());
}

void MinigameShell::Start() {
  if (CoinsBar* bar = coinsBar.Get()) bar->SetValue(SavedData::GetInt("Coins", 0));
  SetOverlay();
}

void MinigameShell::Update() {
  if (!goBack) {
    // Fading in takes half a second, twice as fast as fading out. The last step can leave fade a
    // little below 0, which SetOverlay clamps.
    if (fade > 0) fade -= 2 * eng::Time::deltaTime;
    SetOverlay();
    return;
  }
  // The old scene may still get frames after the request; they must not ask for the load again.
  if (sceneLoadRequested) return;
  // Reached when holdLoad kept the load back on an earlier frame. The fade and the advertisement
  // are over by then and are not repeated.
  if (readyToLoad) {
    LoadTarget();
    return;
  }
  if (showingAd) {
    adWait += eng::Time::deltaTime;
    // While the configuration is still loading no advertisement can be on screen: going on at
    // once. One that is showing is waited for, but not for ever.
    const bool adRunning = AdServices::state == AdServices::STATE_SHOWING_AD;
    if (!adRunning || adWait >= kMaxAdWaitSeconds) {
      if (adRunning)
        eng::Log::Warning("Mini-game: the interstitial has not ended after " + std::to_string(kMaxAdWaitSeconds) +
                          " s; going on to the room");
      showingAd = false;
      readyToLoad = true;
      LoadTarget();
    }
    return;
  }
  if (!FadeOut()) return;
  // Asked for once per leaving, because either showingAd or readyToLoad is set from here on and
  // this point is not reached again.
  showingAd = AdServices::ShowAd("forced", nullptr);
  adWait = 0;
  if (!showingAd) {
    readyToLoad = true;
    LoadTarget();
  }
}

void MinigameShell::Leave(Scenes scene) {
  if (goBack) return;
  goBack = true;
  targetScene = scene;
}

bool MinigameShell::FadeOut() {
  // Counts up from wherever the fade-in stands, so leaving at 0.4 reaches full black after about
  // 0.6 seconds.
  fade += eng::Time::deltaTime;
  SetOverlay();
  return fade >= 1;
}

void MinigameShell::SetOverlay() {
  for (const auto& ref : fadeImages)
    if (eng::Image* img = ref.Get()) {
      img->color = eng::Color(0, 0, 0, eng::Clamp01(fade));
      // A clear overlay lets touches through; a dark one (leaving) keeps them off the game.
      img->raycastTarget = goBack;
    }
}

void MinigameShell::LoadTarget() {
  if (holdLoad && holdLoad()) return;  // asked again next frame
  sceneLoadRequested = true;
  eng::SceneManager::LoadScene(static_cast<int>(targetScene));
}

int MinigameShell::RecordHighscore(std::string_view key, int score) {
  const int best = SavedData::GetInt(key, 0);
  // With 12 stored, a score of 15 is saved and returned, while 9 or 12 writes nothing and returns
  // 12. A missing key counts as 0.
  if (best < score) {
    SavedData::SetInt(key, score);
    return score;
  }
  return best;
}

std::string MinigameShell::SetAsideUnreadableGiftList(const std::string& text) {
  // Never over an earlier copy: the first free "GiftListUnreadable", "GiftListUnreadable2", ...
  std::string key = kUnreadableGiftListKey;
  for (int n = 2; SavedData::HasKey(key); ++n) key = kUnreadableGiftListKey + std::to_string(n);
  SavedData::SetJSON(key, text);
  return key;
}

bool MinigameShell::AddGift() {
  GiftList gifts;
  if (std::optional<std::string> text = SavedData::GetJSON("GiftList", std::nullopt)) {
    std::string error;
    if (!eng::FromJson(*text, gifts, &error)) {
      // Kept aside whole, so nothing is lost, and a new list is started: gifts must not stop for good.
      const std::string aside = SetAsideUnreadableGiftList(*text);
      eng::Log::Warning("Mini-game gift: the stored \"GiftList\" cannot be read (" + error + "); kept as \"" + aside +
                        "\" and a new list is started");
      gifts = GiftList{};
    }
  }
  GiftData gift;
  gift.type = static_cast<int>(GiftboxType::ItemLevel);
  gift.coinAmount = 0;
  gift.giftIndex = SavedData::GetInt("ToyGiftIndex", 0);
  gifts.list.push_back(gift);
  const std::string written = eng::ToJson(gifts);
  SavedData::SetJSON("GiftList", written);
  if (SavedData::GetJSON("GiftList", std::nullopt) != written) return false;  // the store refused it (logged)
  SavedData::SetInt("ToyGiftIndex", gift.giftIndex + 1);
  SavedData::SetInt("MinigameLevel", SavedData::GetInt("MinigameLevel", 0) + 1);
  return true;
}

eng::GameObject* MinigameShell::ShowResult(bool win, const RewardData& data, std::function<void()> playAgain,
                                           std::function<void()> home) {
  eng::GameObject* popup = eng::Templates::Create(win ? "PopupWin" : "PopupLose", {0, 0, 0}, canvas.Get());
  if (!popup) return nullptr;
  auto* controller = popup->GetComponent<PopupController>();
  if (controller) controller->InitPopupData(data);
  eng::GameObject* panel = popup->Find("Panel");
  if (!panel) panel = popup;
  // The result buttons replace the popup's own: leaving or playing again are the only ways on.
  for (const char* name : {"MainButton", "CloseButton"})
    if (eng::GameObject* b = panel->Find(name)) b->SetActive(false);
  if (data.giftWon) ShowGiftWon(*panel);
  struct Choice {
    const char* name;
    const char* sprite;
    float x;
    std::function<void()> act;
  };
  for (const Choice& c : {Choice{"PlayAgainButton", "art/ui/button_play.svg", -150, playAgain},
                          Choice{"HomeButton", "art/minigames/button_home.svg", 150, home}}) {
    if (!c.act) continue;
    eng::Button* b = eng::ui::CreateButton(panel, c.name, c.sprite, {0.5f, 1}, {c.x, -100}, {150, 150});
    eng::Ref<eng::GameObject> ref = popup;
    b->onClick.AddListener([ref, act = c.act] {
      SoundController::Play(Sounds::ButtonClick);
      if (eng::GameObject* p = ref.Get()) eng::GameObject::Destroy(p);
      act();
    });
    MakePressable(b->gameObject());
    // The back key over a result goes home, as the home button does (its own close button is hidden).
    if (std::string_view(c.name) == "HomeButton")
      if (auto* backKey = popup->GetComponent<BackKeyClose>()) backKey->closeButton = b;
  }
  return popup;
}

}  // namespace Pelkin
