/*
 * Stands between the game and the partner layer: a request for an advertisement is checked against
 * the configured source, logged, and then handed to PartnerOverlay, which does the timing and the
 * drawing. Reports go no further than the log and a list in memory, and switches are read from
 * PartnerSettings.
 */
#include "src/partner/my_ads_manager.h"

#include <sstream>

#include "engine/core/log.h"
#include "src/partner/partner_overlay.h"
#include "src/partner/partner_settings.h"

namespace Pelkin {
namespace {
std::vector<PartnerReport> g_reports;

// Stream formatting drops trailing zeros, so a delay of 2.5 is logged as 2.5 and not as the
// 2.500000 that std::to_string would give.
std::string Seconds(float s) {
  std::ostringstream out;
  out << s;
  return out.str();
}
}  // namespace

bool MyAdsManager::HasAdSource() { return PartnerSettings::Get().adSource != AdSource::None; }

void MyAdsManager::ShowInsertAd(MyAdID id, float delay) {
  const std::string name = std::to_string(ToInt(id));
  if (!HasAdSource()) {
    eng::Log::Info("ShowInsertAd: " + name + " not shown, no advertisement source");
    return;
  }
  eng::Log::Info("ShowInsertAd: " + name + " in " + Seconds(delay) + " s");
  PartnerOverlay::Get().RequestInterstitial(id, delay);
}

void MyAdsManager::ShowAVideo(MyAdID id, std::function<void()> callback) {
  const std::string name = std::to_string(ToInt(id));
  if (!HasAdSource())
    eng::Log::Warning("ShowAVideo: " + name + " ignored, no advertisement source");
  else if (PartnerOverlay::Get().StartVideo(id, std::move(callback)))
    eng::Log::Info("ShowAVideo: " + name);
  else
    eng::Log::Warning("ShowAVideo: " + name + " ignored, a video is already showing");
}

void MyAdsManager::ReportData(std::string_view label, std::string_view text1, std::string_view text2,
                              std::string_view text3, std::string_view text4) {
  eng::Log::Info("ReportData: " + std::string(label));
  // A full list loses its oldest quarter at once, 1024 of 4096, so the remaining 3072 are shifted
  // once in 1024 reports rather than on every one.
  if (g_reports.size() >= kMaxReports) g_reports.erase(g_reports.begin(), g_reports.begin() + kMaxReports / 4);
  g_reports.push_back({std::string(label), std::string(text1), std::string(text2), std::string(text3),
                       std::string(text4)});
}

std::vector<std::string> MyAdsManager::GetAdState(std::string_view id) {
  const auto& switches = PartnerSettings::Get().switches;
  auto it = switches.find(id);
  return {it == switches.end() ? std::string("0") : it->second};
}

bool MyAdsManager::IsShowing() {
  // Find, unlike Get, does not create the overlay just to answer a question.
  const PartnerOverlay* overlay = PartnerOverlay::Find();
  return overlay && (overlay->interstitialShowing() || overlay->videoShowing());
}

const std::vector<PartnerReport>& MyAdsManager::Reports() { return g_reports; }

void MyAdsManager::ResetForTests() { g_reports.clear(); }

}  // namespace Pelkin
