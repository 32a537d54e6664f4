#pragma once
// Shows the partner layer's screens over every scene: interstitials, rewarded videos and message
// dialogs. One instance, created on first use on an object "PartnerOverlay" that survives scene
// loads; it runs every timer of those screens from its Update, so delays and countdowns are frame
// time and callbacks run on the main thread, never inside the call that asked for them.
//
// Each screen is a root object of its own with a Canvas above the game's (kSortingOrder and up;
// dialog over video over interstitial), created when it opens and destroyed when it closes, named
// for scripts and tests: "PartnerInterstitial" (with "Close"), "PartnerVideo" (with "Countdown"
// and "Close"), "PartnerDialog" (with "Message"; a tap anywhere closes it). Their full-screen
// dimmers are raycast targets, so while one is up the interface below gets no touches.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "src/partner/my_ad_id.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace Pelkin {

class PartnerOverlay : public eng::Component {
 public:
  static constexpr int kSortingOrder = 1000;

  const char* TypeName() const override { return "PartnerOverlay"; }
  void DescribeFields(eng::FieldSink& out) const override;
  void Update() override;
  void OnDestroy() override;

  // The overlay, created on first use.
  static PartnerOverlay& Get();
  // The overlay if it exists, else null.
  static PartnerOverlay* Find();
  // Drops the overlay with everything pending (destroyed at the end of the frame); the next Get
  // makes a new one.
  static void ResetForTests();

  // An interstitial `delay` seconds of frame time from the next frame on. When its time comes
  // while another advertisement is up it is skipped (logged).
  void RequestInterstitial(MyAdID id, float delay);
  // A rewarded video; `onWatched` runs from a later Update once the countdown ran out. False
  // (nothing shown, nothing run) while another video is up.
  bool StartVideo(MyAdID id, std::function<void()> onWatched);
  // Shows the message now, or after the dialogs already up or waiting.
  void QueueDialog(std::string message);

  // The close buttons and the tap on a dialog (also called by the buttons' onClick).
  void CloseInterstitial();
  void CloseVideoEarly();
  void DismissDialog();

  bool interstitialShowing() const;
  bool videoShowing() const;
  bool dialogShowing() const;
  size_t pendingInterstitials() const { return pending_.size(); }
  size_t dialogsWaiting() const { return dialogQueue_.size(); }
  // Seconds left on the interstitial or the video (0 when none is up).
  double interstitialSecondsLeft() const;
  double videoSecondsLeft() const;

 private:
  // Times are engine time (eng::Time::time, the sum of frame times), so a delay counts the frames
  // after the one it was asked in, whether it was asked inside a frame or between two.
  struct Pending {
    MyAdID id;
    double dueTime;
  };
  struct Interstitial {
    eng::Ref<eng::GameObject> root;
    MyAdID id{};
    double closeTime = 0;
  };
  struct Video {
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::Text> countdown;
    MyAdID id{};
    double endTime = 0;
    std::function<void()> onWatched;
  };
  struct Dialog {
    eng::Ref<eng::GameObject> root;
  };

  void ShowInterstitial(MyAdID id);
  void ShowNextDialog();
  void FinishVideo();
  void UpdateCountdownText();
  // A root screen object with its canvas and a full-screen dimmer that blocks touches.
  eng::GameObject* CreateScreen(const char* name, int sortingOrderOffset, float dimmerAlpha);

  std::vector<Pending> pending_;
  Interstitial interstitial_;
  Video video_;
  Dialog dialog_;
  std::deque<std::string> dialogQueue_;
  static inline eng::Ref<PartnerOverlay> instance_;
};

}  // namespace Pelkin
