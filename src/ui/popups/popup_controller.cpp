/*
 * Runs a popup from opening to end, branching on popupType. OnEnable marks the world as having a
 * popup up, Update grows the panel and watches for presses and a finished video, and Close takes
 * the world marks back and does the closing step of the kind. A video reward passes through
 * several calls: ButtonPress starts the video, its callback calls ShowAd, and the next Update sees
 * AdState::Show and pays through RewardCoins, which ends in Close.
 */
#include "src/ui/popups/popup_controller.h"

#include <string>

#include "engine/anim/smooth_damp.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/care/timer.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/store/saved_data.h"
#include "src/core/world/coins_bar.h"
#include "src/core/world/world.h"
#include "src/machine/machine.h"
#include "src/minigames/postcard/postcard_controller.h"
#include "src/partner/my_ads_manager.h"
#include "src/services/analytics/ad_services.h"
#include "src/services/analytics/analytics_wrapper.h"
#include "src/services/analytics/google_analytics.h"

namespace Pelkin {

void PopupController::DescribeFields(eng::FieldSink& out) const {
  out.Add("popupType", std::string_view(PopupsName(popupType)));
  out.Add("scale", scale);
  out.Add("adState", static_cast<int64_t>(adState));
  out.Add("clickAnywhere", clickAnywhere);
}

// --- Opening and every frame -----------------------------------------------------------------

void PopupController::OnEnable() {
  adState = AdState::None;
  openedFrame_ = eng::Time::frameCount;
  if (animateIn) ApplyScale();
  if (World* world = World::instance) {
    world->DeactivateNoDecorateGroup();
    world->popupActive = true;
    if (popupType != Popups::Shop) world->ShopClose();
    // The identity check keeps an object that is itself the games list from switching itself off
    // while it opens.
    if (popupType != Popups::Games)
      if (eng::GameObject* list = world->uiGamesList.Get(); list && list != &gameObject()) list->SetActive(false);
  }
  if (popupType == Popups::BonusCoins) {
    // The amount goes into the first child of the first child, so the order of children in the
    // template matters. If either level or the Text is missing, nothing is written.
    const auto& kids = gameObject().children();
    if (!kids.empty() && !kids.front()->children().empty())
      if (auto* text = kids.front()->children().front()->GetComponent<eng::Text>())
        text->text = std::to_string(bonusCoinsReward);
  }
  if (animateIn) ResetScale();
}

void PopupController::Update() {
  if (animateIn) {
    scale = eng::SmoothDamp(scale, 1, velocity, smoothTime);
    ApplyScale();
  }
  if (clickAnywhere && eng::Time::frameCount != openedFrame_)
    for (const eng::Touch& t : eng::Input::touches())
      if (t.phase == eng::TouchPhase::Began) {
        Close();
        // Close may have destroyed the object or switched it off, so the rest of the frame is
        // skipped and a second touch cannot close it again.
        return;
      }
  // The popup's own adState and the shared AdServices state must both agree before anything is
  // paid. Payment moves adState to Complete, so later frames do not pay again.
  if (popupType == Popups::WatchAdGetCoins && adState == AdState::Show &&
      AdServices::state == AdServices::STATE_ENABLED) {
    if (AdServices::ad_completed) {
      RewardCoins();
      adState = AdState::Complete;
      GoogleAnalytics::TrackEvent("Watched Ad To Get Coins", "", "", GoogleAnalytics::NO_VALUE);
      AnalyticsWrapper::TrackEventOnce("WatchedAdToGetCoins", "Watched Ad To Get Coins", "", GoogleAnalytics::NO_VALUE);
    } else {
      Close();
    }
  }
}

void PopupController::ApplyScale() { transform().EditLocalScale() = {scale, scale, scale}; }

void PopupController::ResetScale() {
  scale = 0;
  velocity = 0;
  ApplyScale();
}

// --- Buttons ---------------------------------------------------------------------------------

void PopupController::ButtonPress() {
  SoundController::Play(Sounds::ButtonClick);
  switch (popupType) {
    case Popups::AdToSkipMatching:
      // The wait shrinks by 15 x 60 = 900 seconds, converted to the timer's microseconds; the
      // product is 64-bit from its first factor.
      if (Machine* m = machine.Get())
        if (Timer* t = m->timer.Get()) t->targetTime -= int64_t{kSkipMinutes} * 60 * Timer::kMicrosPerSecond;
      Dismiss();
      return;
    case Popups::BonusCoins:
      Close();
      Dismiss();
      return;
    case Popups::WatchAdGetCoins: {
      // The callback runs once, on the main thread, only for a video watched to the end.
      eng::Ref<PopupController> self = this;
      // The video can outlast the popup, so the callback holds a Ref and tests it instead of
      // capturing a bare pointer.
      MyAdsManager::ShowAVideo(MyAdID::PostcardCoins, [self] {
        if (PopupController* p = self.Get()) p->ShowAd("Video_50");
      });
      return;
    }
    case Popups::PrivacyPolicy:
      Close();
      return;
    default:
      Dismiss();
      return;
  }
}

// Sets all three values that Update tests, so its next run takes the paying branch and not the
// closing one.
void PopupController::ShowAd(std::string_view /*location*/) {
  adState = AdState::Show;
  AdServices::state = AdServices::STATE_ENABLED;
  AdServices::ad_completed = true;
}

// The coins are added before Close, while the popup's rectangle can still be read for the point
// handed to the bar. Without a game or a bar no coins are paid, but the popup still closes.
void PopupController::RewardCoins() {
  if (PostcardController* game = postcardGame.Get())
    if (CoinsBar* bar = game->coinsBar.Get()) bar->AddCoins(watchAdCoinReward, WorldPointOfPopup());
  Close();
}

void PopupController::Close() {
  SoundController::Play(Sounds::ButtonClick);
  World* world = World::instance;
  // Done ahead of the switch because several kinds return from inside it.
  if (world) {
    world->ActivateNoDecorateGroup();
    world->popupActive = false;
  }
  switch (popupType) {
    case Popups::BonusCoins:
      if (world) {
        // The bonus is paid on closing, so a press that closes the popup through clickAnywhere
        // pays it just as the main button does.
        if (eng::GameObject* barObj = World::coinsBar.Get())
          if (auto* bar = barObj->GetComponent<CoinsBar>()) bar->AddCoins(bonusCoinsReward, WorldPointOfPopup());
        if (SavedData::GetInt("FirstBonusCoins", 0) == 0) SavedData::SetInt("FirstBonusCoins", 1);
      }
      break;
    case Popups::WatchAdGetCoins:
      // Inside the postcard game the closing is handed to that controller and Dismiss is not
      // reached; without one, the popup destroys itself below.
      if (PostcardController* game = postcardGame.Get()) {
        game->CloseWatchAddPopUp();
        return;
      }
      break;
    case Popups::PrivacyPolicy:
      // The policy panel is switched off and kept, so the same object can be activated again.
      gameObject().SetActive(false);
      return;
    case Popups::Shop:
      if (world) world->ShopClose();
      return;
    case Popups::Games:
      if (world) world->GamesClose();
      return;
    default:
      break;
  }
  Dismiss();
}

void PopupController::Dismiss() { eng::GameObject::Destroy(&gameObject()); }

void PopupController::InitPopupData(const RewardData& data) {
  if (eng::Text* t = score.Get()) t->text = std::to_string(data.score);
  if (eng::Text* t = highscore.Get()) t->text = std::to_string(data.highscore);
  if (eng::Text* t = coinsCollected.Get()) t->text = std::to_string(data.coinsCollected);
}

// The popup's centre on screen, as a world point of the room camera (or the scene's main camera).
eng::Vec3 PopupController::WorldPointOfPopup() const {
  // This fixed point serves only a popup without a RectTransform. Otherwise the centre is the
  // corner plus half the size: x 100 and width 400 give 300.
  eng::Vec2 screen{960, 540};
  if (const auto* rt = gameObject().GetComponent<eng::RectTransform>()) {
    eng::Rect r = rt->ScreenRect();
    screen = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  }
  eng::Camera* cam = World::instance ? World::instance->gameCamera.Get() : nullptr;
  if (!cam) cam = eng::Camera::main();
  return cam ? cam->ScreenToWorld(screen) : eng::Vec3{0, 0, 0};
}

}  // namespace Pelkin
