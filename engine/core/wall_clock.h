#pragma once
// The wall clock behind one interface: the system clock in normal play, or a set clock that
// tests and scripts place and advance (in headless runs it advances with the frames).
#include <cstdint>
#include <optional>

namespace eng {

// A calendar reading; month and day start at 1.
struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
  bool operator==(const DateTime&) const = default;
};

class WallClock {
 public:
  // Microseconds since 1970-01-01 00:00:00 UTC.
  static int64_t NowUtcMicros();
  static int64_t NowUnixSeconds() { return FloorDiv(NowUtcMicros(), 1000000); }
  static DateTime NowUtc() { return ToUtc(NowUtcMicros()); }
  static DateTime NowLocal() { return ToLocal(NowUtcMicros()); }

  // Switches to a set clock at the given instant. Advance moves it (also backwards).
  static void Set(int64_t utcMicros);
  static void Advance(double seconds);
  static bool IsSet();
  // Back to the system clock (tests clean up with this).
  static void UseSystem();

  // Local time: the system's time zone unless a fixed offset is set (deterministic runs).
  static void SetFixedUtcOffsetMinutes(std::optional<int> minutes);
  static int UtcOffsetMinutesAt(int64_t utcMicros);

  static DateTime ToUtc(int64_t utcMicros);
  static DateTime ToLocal(int64_t utcMicros);
  static int64_t FromUtc(const DateTime& utc);
  static int64_t FromLocal(const DateTime& local);

  // Parses "YYYY-MM-DDTHH:MM:SS[.fff][Z|+HH:MM|-HH:MM]" (no zone means UTC): digits exactly as shown, a
  // real calendar date, seconds 0 to 59, an offset of at most 14 hours. Anything else is nullopt.
  static std::optional<int64_t> ParseIso8601(const char* text);

  // The instants the game is made for: 1970-01-01T00:00:00Z to 9999-12-31T23:59:59.999999Z. Set
  // clocks and clock steps from the command line or a script are refused outside it.
  static constexpr int64_t kEarliestMicros = 0;
  static constexpr int64_t kLatestMicros = 253402300800000000 - 1;
  static constexpr int kMaxUtcOffsetMinutes = 14 * 60;
  static bool InSupportedRange(int64_t utcMicros);
  static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

  static int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
};

}  // namespace eng
