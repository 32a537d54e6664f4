#include "src/minigames/basketball/stored_int.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "src/core/store/saved_data.h"

namespace Pelkin {
namespace {

// An optional sign and one or more decimal digits, nothing else.
bool IsWholeNumber(const std::string& t) {
  const size_t start = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
  return t.size() > start && std::all_of(t.begin() + static_cast<std::ptrdiff_t>(start), t.end(),
                                         [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

int ReadStoredInt(std::string_view key, int fallback, int lo, int hi) {
  const std::string name(key);
  const std::optional<std::string> text = SavedData::GetString(key, std::nullopt);
  if (!text) return fallback;
  // Two different fallbacks tell a stored number from text that is none.
  const bool isInt = SavedData::GetInt(key, 0) == SavedData::GetInt(key, 1);
  if (!isInt && !IsWholeNumber(*text)) {
    eng::Log::Warning("Basketball: stored \"" + name + "\" '" + *text + "' is not a number; using " + std::to_string(fallback));
    return fallback;
  }
  // A whole number too long for an int is still a number: it is out of range on its sign's side.
  const int stored = isInt ? SavedData::GetInt(key, fallback) : (text->front() == '-' ? lo : hi);
  const int v = std::clamp(stored, lo, hi);
  if (!isInt || v != stored)
    eng::Log::Warning("Basketball: stored \"" + name + "\" " + *text + " is out of range; using " + std::to_string(v));
  return v;
}

}  // namespace Pelkin
