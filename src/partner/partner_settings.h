#pragma once
// The partner layer's switches, addresses and timings. They are settings, not code: read from the
// asset "partner/partner_settings.json", then from "partner_settings.json" in the private data
// folder when one is there, whose members replace those of the asset (switches one by one).
// Unknown members are ignored. A missing override is skipped; a missing asset, or a file that cannot
// be read, is not JSON or holds a known member of the wrong kind, is logged in one line and ignored
// as a whole (the values below, or the asset's, stay).
#include <map>
#include <string>
#include <string_view>

namespace Pelkin {

// Where the partner layer's advertisements come from. This build has no partner SDK: the only
// source is our own placeholder screens, for development, tests and screenshots. With None no
// advertisement is shown and nothing offers one.
enum class AdSource { None, Placeholder };

struct PartnerSettings {
  static constexpr std::string_view kAssetPath = "partner/partner_settings.json";
  static constexpr std::string_view kOverrideFileName = "partner_settings.json";

  static constexpr float kMaxSeconds = 600;  // longest accepted interstitial or video time

  // Switch id -> "1" (on) or "0" (off). Without any file the privacy-consent switch "400" stays on,
  // so a lost settings file never drops the consent box.
  std::map<std::string, std::string, std::less<>> switches{{"400", "1"}};
  // "adSource": "none" (shipped) or "placeholder".
  AdSource adSource = AdSource::None;
  std::string videoChannelUrl;  // the maker's video channel (menu link)
  std::string aboutUrl;         // SDK command "911"
  std::string featuredUrl;      // SDK command "902"
  float interstitialSeconds = 3;   // how long an interstitial stays up unless closed
  float rewardedVideoSeconds = 5;  // how long a rewarded video must be watched

  // Loaded on first use, so the data folder must be set before the first call.
  static const PartnerSettings& Get();
  // Reads both files again now.
  static void Load();
  // Forgets what was loaded; the next Get reads the files.
  static void ResetForTests();
};

}  // namespace Pelkin
