#pragma once
// The device culture: how dates and numbers are written and read back. A setting (default en-US).
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/wall_clock.h"

namespace eng {

class Culture {
 public:
  static constexpr const char* kDefault = "en-US";
  // Known names: en-US, en-GB, de-DE, fr-FR, ru-RU, zh-CN, ja-JP. Unknown names fall back to en-US
  // with a log line, and Set returns false.
  static bool Set(std::string_view name);
  static bool IsKnown(std::string_view name);
  static std::string KnownNames();  // "en-US, en-GB, ..."
  static const std::string& Name();

  // The general date and time format ("G"): en-US gives "12/23/2026 9:04:38 AM".
  static std::string FormatGeneral(const DateTime& local);
  // Reads what FormatGeneral writes; nullopt on anything else.
  static std::optional<DateTime> ParseGeneral(std::string_view text);

  static char DecimalSeparator();
  // Fixed decimals with the culture's separator: FormatFixed(1.5, 2) is "1.50" in en-US, "1,50" in de-DE.
  static std::string FormatFixed(double value, int decimals);
  // Accepts the culture's separator (and an optional leading sign); nullopt on anything else.
  static std::optional<double> ParseNumber(std::string_view text);
};

}  // namespace eng
