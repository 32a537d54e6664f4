#pragma once
// The partner layer's switches, addresses and timings. They are settings, not code: read from the
// asset "partner/partner_settings.json", then from "partner_settings.json" in the private data
// folder when one is there, whose members replace those of the asset (switches one by one). A file
// that is missing is skipped; one that cannot be read or parsed is logged and ignored as a whole.
#include <map>
#include <string>
#include <string_view>

namespace Pelkin {

struct PartnerSettings {
  static constexpr std::string_view kAssetPath = "partner/partner_settings.json";
  static constexpr std::string_view kOverrideFileName = "partner_settings.json";

  // Switch id -> "1" (on) or "0" (off).
  std::map<std::string, std::string, std::less<>> switches;
  std::string videoChannelUrl;  // the maker's video channel (menu link)
  std::string aboutUrl;         // SDK command "911"
  std::string featuredUrl;      // SDK command "902"
  float interstitialSeconds = 3;   // how long an interstitial stays up unless closed
  float rewardedVideoSeconds = 5;  // how long a rewarded video must be watched

  // Loaded on first use.
  static const PartnerSettings& Get();
  // Reads both files again (at start-up once the data folder is set, and in tests).
  static void Load();
  // Forgets what was loaded; the next Get reads the files.
  static void ResetForTests();
};

}  // namespace Pelkin
