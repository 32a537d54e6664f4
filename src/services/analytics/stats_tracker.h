#pragma once
// The ad-event tracker: fire-and-forget GETs to the configuration's tracker link, only while the
// configuration turns tracking on and, while the partner asks for it, after the player's privacy
// consent (calls before it are dropped, not kept: they would tell nothing later).
#include <string>

namespace Pelkin {

class StatsTracker {
 public:
  // Appends "&platform=", "&bundle_id=" and "&app_version=" unless the address already holds that
  // parameter name after its first character; logs "StatsTracker: " + the address and sends it.
  // False when nothing was sent.
  static bool CallUrl(std::string url);
};

}  // namespace Pelkin
