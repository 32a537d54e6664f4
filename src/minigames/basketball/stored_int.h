#pragma once
// A whole number the basketball game reads from the store: missing is `fallback`; text that is no
// integer reads as `fallback` and one outside [lo, hi] is clamped into it, each with a log line.
#include <string_view>

namespace Pelkin {

int ReadStoredInt(std::string_view key, int fallback, int lo, int hi);

}  // namespace Pelkin
