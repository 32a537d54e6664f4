/*
 * Runs the partner layer's interstitials, rewarded videos and message dialogs, with one screen of
 * each kind at a time. Requests become a pending entry, an open screen or a queued message, and
 * Update then compares due and end times with the frame clock to open, count down and close. A
 * kind counts as showing while the reference to its screen's root resolves, so closing destroys
 * the root and clears the record together. A video's reward runs from FinishVideo alone; the close
 * button drops it.
 */
#include "src/partner/partner_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/construction.h"
#include "engine/core/field_sink.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/platform/strings.h"
#include "src/partner/partner_settings.h"

namespace Pelkin {
namespace {
constexpr const char* kCardSprite = "art/ui/ad_placeholder.svg";
constexpr const char* kCloseSprite = "art/ui/button_close.svg";
constexpr const char* kPanelSprite = "art/ui/panel.svg";
constexpr eng::Vec2 kCentre{0.5f, 0.5f};
constexpr eng::Vec2 kCardSize{1200, 700};
// The close button sits on the card's top-right corner.
constexpr eng::Vec2 kClosePos{565, -315};
constexpr eng::Vec2 kCloseSize{100, 100};
constexpr eng::Color kInk = eng::Color::Hex(0x5a3a2a);
// Frame times are floats summed into a double: a timer this close to its end has run out.
constexpr double kTimeEpsilon = 1e-6;

// Without the margin, a sum of frame times that lands on 12.4999995 would miss an end at 12.5 and
// cost one more frame.
bool Reached(double when) { return eng::Time::time + kTimeEpsilon >= when; }
double Left(double when) { return std::max(0.0, when - eng::Time::time); }

eng::TextStyle Style(float size, bool bold = true) {
  eng::TextStyle s;
  s.size = size;
  s.color = kInk;
  s.bold = bold;
  return s;
}

std::string IdText(MyAdID id) { return std::to_string(ToInt(id)); }
}  // namespace

// Creates the overlay on first use, and again if the earlier one is gone, since instance_ then
// yields null. The object outlives scene loads, so waiting requests and open screens carry over.
PartnerOverlay& PartnerOverlay::Get() {
  if (PartnerOverlay* o = instance_.Get()) return *o;
  PartnerOverlay* overlay = nullptr;
  {
    eng::Construction scope;
    eng::GameObject* root = eng::GameObject::Create("PartnerOverlay");
    eng::GameObject::DontDestroyOnLoad(root);
    overlay = root->AddComponent<PartnerOverlay>();
  }
  instance_ = overlay;
  return *overlay;
}

PartnerOverlay* PartnerOverlay::Find() { return instance_.Get(); }

void PartnerOverlay::ResetForTests() {
  if (PartnerOverlay* o = instance_.Get()) {
    o->pending_.clear();
    o->dialogQueue_.clear();
    o->video_.onWatched = nullptr;
    eng::GameObject::Destroy(&o->gameObject());  // its OnDestroy takes the open screens along
  }
  instance_.Reset();
}

void PartnerOverlay::DescribeFields(eng::FieldSink& out) const {
  out.Add("pendingInterstitials", static_cast<int>(pending_.size()));
  out.Add("interstitialShowing", interstitialShowing());
  out.Add("videoShowing", videoShowing());
  out.Add("videoSecondsLeft", videoSecondsLeft());
  out.Add("dialogShowing", dialogShowing());
  out.Add("dialogsWaiting", static_cast<int>(dialogQueue_.size()));
}

// The screens are root canvases of their own, not children of this object, so they have to be
// destroyed here. instance_ is cleared only while it still points to this overlay, because a new
// one may have taken its place.
void PartnerOverlay::OnDestroy() {
  for (eng::GameObject* screen : {interstitial_.root.Get(), video_.root.Get(), dialog_.root.Get()})
    if (screen) eng::GameObject::Destroy(screen);
  if (instance_.Get() == this) instance_.Reset();
}

// The offsets passed in are 0 for an interstitial, 1 for a video and 2 for a dialog, which gives
// the kinds distinct places in the sorting when more than one is up, as when a message comes
// during a video.
eng::GameObject* PartnerOverlay::CreateScreen(const char* name, int sortingOrderOffset, float dimmerAlpha) {
  eng::GameObject* root = eng::ui::CreateCanvas(name, kSortingOrder + sortingOrderOffset);
  eng::GameObject::DontDestroyOnLoad(root);
  eng::GameObject* dimmer = eng::ui::CreateFullScreenImage(root, eng::Color::Black().WithAlpha(dimmerAlpha));
  dimmer->name = "Dimmer";
  dimmer->GetComponent<eng::Image>()->raycastTarget = true;  // nothing below takes touches
  return root;
}

// --- Interstitials -------------------------------------------------------------------------------

void PartnerOverlay::RequestInterstitial(MyAdID id, float delay) {
  // A NaN or positive infinite delay would give a due time that is never reached and leave the
  // entry pending for good. Zero means the next Update; a delay of 2.5 asked for at time 10 is due
  // at 12.5.
  if (!std::isfinite(delay) || delay < 0) delay = 0;
  pending_.push_back({id, eng::Time::time + delay});
}

void PartnerOverlay::ShowInterstitial(MyAdID id) {
  eng::Construction scope;
  eng::GameObject* root = CreateScreen("PartnerInterstitial", 0, 0.75f);
  eng::ui::CreateImage(root, "Card", kCardSprite, kCentre, {0, 0}, kCardSize);
  eng::ui::CreateText(root, "Label", eng::Strings::Format("ad.interstitial", {{"id", IdText(id)}}), Style(56), kCentre, {0, 285}, {700, 80});
  eng::Button* close = eng::ui::CreateButton(root, "Close", kCloseSprite, kCentre, kClosePos, kCloseSize);
  // The handler holds a reference rather than a bare this, because the screen is a separate object
  // and a tap must do nothing once the overlay is gone.
  eng::Ref<PartnerOverlay> self(this);
  close->onClick.AddListener([self] {
    if (PartnerOverlay* o = self.Get()) o->CloseInterstitial();
  });
  interstitial_.root = root;
  interstitial_.id = id;
  interstitial_.closeTime = eng::Time::time + PartnerSettings::Get().interstitialSeconds;
  eng::Log::Info("Interstitial " + IdText(id) + " shown");
}

void PartnerOverlay::CloseInterstitial() {
  eng::GameObject* root = interstitial_.root.Get();
  if (!root) return;
  eng::GameObject::Destroy(root);
  interstitial_ = {};
  eng::Log::Info("Interstitial closed");
}

// --- Rewarded videos -----------------------------------------------------------------------------

bool PartnerOverlay::StartVideo(MyAdID id, std::function<void()> onWatched) {
  // Refused before anything is stored, so the running video keeps its own callback. An
  // interstitial on screen does not stop a video from starting.
  if (videoShowing()) return false;
  eng::Construction scope;
  eng::GameObject* root = CreateScreen("PartnerVideo", 1, 0.85f);
  eng::ui::CreateImage(root, "Card", kCardSprite, kCentre, {0, 0}, kCardSize);
  eng::ui::CreateText(root, "Label", eng::Strings::Format("ad.video", {{"id", IdText(id)}}), Style(40, false), kCentre, {-380, -250}, {360, 60});
  video_.countdown = eng::ui::CreateText(root, "Countdown", "", Style(56), kCentre, {0, 285}, {800, 80});
  eng::Button* close = eng::ui::CreateButton(root, "Close", kCloseSprite, kCentre, kClosePos, kCloseSize);
  eng::Ref<PartnerOverlay> self(this);
  close->onClick.AddListener([self] {
    if (PartnerOverlay* o = self.Get()) o->CloseVideoEarly();
  });
  video_.root = root;
  video_.id = id;
  video_.endTime = eng::Time::time + PartnerSettings::Get().rewardedVideoSeconds;
  video_.onWatched = std::move(onWatched);
  UpdateCountdownText();
  return true;
}

void PartnerOverlay::UpdateCountdownText() {
  eng::Text* text = video_.countdown.Get();
  if (!text) return;
  // Rounded up, so 4.2 seconds left reads 5. Taking the margin off first keeps float error from
  // adding a second: 5.0000005 left gives 5, not 6.
  const int seconds = static_cast<int>(std::ceil(std::max(0.0, Left(video_.endTime) - kTimeEpsilon)));
  text->text = eng::Strings::Format("ad.reward_in", {{"seconds", std::to_string(seconds)}});
}

void PartnerOverlay::CloseVideoEarly() {
  eng::GameObject* root = video_.root.Get();
  if (!root) return;
  eng::GameObject::Destroy(root);
  const MyAdID id = video_.id;
  video_ = {};  // the reward is dropped with it
  eng::Log::Info("Video " + IdText(id) + " closed before the end, no reward");
}

void PartnerOverlay::FinishVideo() {
  if (eng::GameObject* root = video_.root.Get()) eng::GameObject::Destroy(root);
  // Moved out so that video_ can be cleared before the reward runs. Clearing it afterwards would
  // wipe the record of a video that the reward itself had started.
  std::function<void()> reward = std::move(video_.onWatched);
  const MyAdID id = video_.id;
  video_ = {};
  eng::Log::Info("Video " + IdText(id) + " watched to the end");
  // Last: the reward may start another video or open a dialog.
  if (reward) reward();
}

// --- Dialogs -------------------------------------------------------------------------------------

void PartnerOverlay::QueueDialog(std::string message) {
  dialogQueue_.push_back(std::move(message));
  if (!dialogShowing()) ShowNextDialog();
}

// Does not check for an open dialog itself: callers make sure that none is up or clear dialog_
// first, since the new screen takes over that record.
void PartnerOverlay::ShowNextDialog() {
  if (dialogQueue_.empty()) return;
  std::string message = std::move(dialogQueue_.front());
  dialogQueue_.pop_front();

  eng::Construction scope;
  eng::GameObject* root = CreateScreen("PartnerDialog", 2, 0.5f);
  // A tap anywhere closes it: the dimmer and everything on it lead to this button.
  auto* tap = root->AddComponent<eng::Button>();
  tap->targetGraphic = root->Find("Dimmer")->GetComponent<eng::Image>();
  eng::ui::CreateImage(root, "Panel", kPanelSprite, kCentre, {0, 0}, {900, 560});
  eng::TextStyle style = Style(60);
  style.wrap = true;
  eng::ui::CreateText(root, "Message", std::move(message), style, kCentre, {0, 0}, {780, 440});
  eng::Ref<PartnerOverlay> self(this);
  tap->onClick.AddListener([self] {
    if (PartnerOverlay* o = self.Get()) o->DismissDialog();
  });
  dialog_.root = root;
}

void PartnerOverlay::DismissDialog() {
  eng::GameObject* root = dialog_.root.Get();
  if (!root) return;
  eng::GameObject::Destroy(root);
  dialog_ = {};
  ShowNextDialog();
}

// --- Frame ---------------------------------------------------------------------------------------

bool PartnerOverlay::interstitialShowing() const { return interstitial_.root.Get() != nullptr; }
bool PartnerOverlay::videoShowing() const { return video_.root.Get() != nullptr; }
bool PartnerOverlay::dialogShowing() const { return dialog_.root.Get() != nullptr; }

double PartnerOverlay::interstitialSecondsLeft() const {
  return interstitialShowing() ? Left(interstitial_.closeTime) : 0;
}
double PartnerOverlay::videoSecondsLeft() const { return videoShowing() ? Left(video_.endTime) : 0; }

void PartnerOverlay::Update() {
  // Interstitials whose delay ran out, in the order they were asked for.
  for (size_t i = 0; i < pending_.size();) {
    // The index moves on only past an entry that is kept, as removing a due one brings the next
    // into its place. If two fall due together with nothing on screen, the first is shown and the
    // second is skipped because of it.
    if (!Reached(pending_[i].dueTime)) {
      ++i;
      continue;
    }
    const MyAdID id = pending_[i].id;
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    if (interstitialShowing() || videoShowing())
      eng::Log::Info("Interstitial " + IdText(id) + " skipped: an advertisement is already showing");
    else
      ShowInterstitial(id);
  }

  // Checked after the pending list, so a request due in the very frame in which the current
  // interstitial runs out is still skipped rather than shown in its place.
  if (interstitialShowing() && Reached(interstitial_.closeTime)) CloseInterstitial();

  if (videoShowing()) {
    if (Reached(video_.endTime))
      FinishVideo();
    else
      UpdateCountdownText();
  }

  // A dialog whose screen went away without a tap (destroyed from outside) lets the next one up.
  if (!dialogShowing() && !dialogQueue_.empty()) ShowNextDialog();
}

}  // namespace Pelkin
