/*
 * Reads a stored integer by checking presence, then whether it parses, then its range. Nothing is
 * written back, so a bad value is logged on every read.
 */
#include "src/minigames/basketball/stored_int.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "src/core/store/saved_data.h"

namespace Pelkin {

int ReadStoredInt(std::string_view key, int fallback, int lo, int hi) {
  const std::string name(key);
  const std::optional<std::string> text = SavedData::GetString(key, std::nullopt);
  if (!text) return fallback;
  // Two different fallbacks tell a stored number from text that is none.
  if (SavedData::GetInt(key, 0) != SavedData::GetInt(key, 1)) {
    eng::Log::Warning("Basketball: stored \"" + name + "\" '" + *text + "' is not a number; using " + std::to_string(fallback));
    return fallback;
  }
  const int stored = SavedData::GetInt(key, fallback);
  // Requires lo <= hi. With limits 0 and 10 a stored 14 becomes 10; the fallback returned above is
  // not clamped.
  const int v = std::clamp(stored, lo, hi);
  if (v != stored)
    eng::Log::Warning("Basketball: stored \"" + name + "\" " + std::to_string(stored) + " is out of range; using " +
                      std::to_string(v));
  return v;
}

}  // namespace Pelkin
