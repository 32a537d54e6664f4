#pragma once
// The partner layer's advertisements, reports and switches, as the game calls them. All calls on
// the main thread; none blocks. The advertisements come from the source the partner settings name
// (AdSource): with none (as shipped) nothing is shown; the placeholder source shows our own visible
// placeholders through the PartnerOverlay. Nothing is fetched and nothing is tracked.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "src/partner/my_ad_id.h"
#include "src/partner/partner_report.h"

namespace Pelkin {

class MyAdsManager {
 public:
  // Fire and forget: an interstitial shows after `delay` seconds of frame time, stays up for the
  // configured display time or until its close button, and is skipped if another advertisement is
  // up when its time comes.
  static void ShowInsertAd(MyAdID id, float delay);
  // Whether advertisements can be shown at all. Without a source ShowInsertAd and ShowAVideo do
  // nothing (a video's callback never runs), so the game offers no rewarded video then.
  static bool HasAdSource();
  // A rewarded video with a countdown. `callback` runs exactly once, from a later frame, when the
  // countdown reaches its end; closing the video early runs nothing. While a video is up another
  // call is logged and ignored (its callback never runs).
  static void ShowAVideo(MyAdID id, std::function<void()> callback);
  // Logs "ReportData: <label>" and keeps the report.
  static void ReportData(std::string_view label, std::string_view text1, std::string_view text2,
                         std::string_view text3, std::string_view text4);
  // {"1"} when the switch is on, {"0"} when it is off or unknown.
  static std::vector<std::string> GetAdState(std::string_view id);
  // An interstitial or a rewarded video is on screen.
  static bool IsShowing();

  // The reports so far, oldest first (the last kMaxReports).
  static const std::vector<PartnerReport>& Reports();
  static constexpr size_t kMaxReports = 4096;

  static void ResetForTests();
};

}  // namespace Pelkin
