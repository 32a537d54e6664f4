// The wall clock's reading of ISO 8601 times: every real instant of the supported years, nothing else.
#include "engine/core/wall_clock.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(WallClockTest, ParsesRealTimesWithTheirOffsetsAndRefusesEverythingElse) {
  struct Good {
    const char* text;
    int64_t unixSeconds;
  };
  // The first four rows are one instant: 14:30 at +05:30 is 14:30 minus 5:30, and midnight at
  // -09:00 is 0:00 plus 9:00, both 09:00 UTC. A time without a suffix is read as UTC.
  const Good good[] = {
      {"2026-12-23T09:00:00Z", 1798016400},
      {"2026-12-23T09:00:00", 1798016400},
      {"2026-12-23T14:30:00+05:30", 1798016400},
      {"2026-12-23T00:00:00-09:00", 1798016400},
      {"2028-02-29T12:00:00Z", 1835438400},
      {"2000-02-29T00:00:00Z", 951782400},
      {"1970-01-01T00:00:00Z", 0},
      {"9999-12-31T23:59:59Z", 253402300799},
      {"2026-12-23T09:00:00.250Z", 1798016400},
  };
  for (const Good& g : good) {
    auto t = WallClock::ParseIso8601(g.text);
    ASSERT_TRUE(t.has_value()) << g.text;
    // The parsed value counts microseconds since 1970, so the floored division leaves whole
    // seconds and drops the .250 of the last row.
    EXPECT_EQ(WallClock::FloorDiv(*t, 1000000), g.unixSeconds) << g.text;
    EXPECT_TRUE(WallClock::InSupportedRange(*t)) << g.text;
  }
  EXPECT_EQ(*WallClock::ParseIso8601("2026-12-23T09:00:00.250Z") % 1000000, 250000);

  // 2026 is no leap year and 1900 is a century not divisible by 400, so neither has a 29 February,
  // while 2000 above does.
  for (const char* bad : {"2026-12-23T-1:00:00Z", "2027-02-31T09:00:00Z", "2026-02-29T09:00:00Z", "1900-02-29T09:00:00Z",
                          "2026-04-31T09:00:00Z", "2026-13-01T09:00:00Z", "2026-00-10T09:00:00Z", "2026-12-00T09:00:00Z",
                          "-001-01-01T00:00:00Z", "+2026-12-23T09:00:00Z", "26-12-23T09:00:00Z", "2026-12-23T24:00:00Z",
                          "2026-12-23T09:60:00Z", "2026-12-23T09:00:60Z", "2026-12-23T09:00:00+99:99",
                          "2026-12-23T09:00:00+14:01", "2026-12-23T09:00:00+05:60", "2026-12-23T09:00:00+5:30",
                          "2026-12-23T09:00:00.Z", "2026-12-23 09:00:00Z", "2026-12-23T09:00:00Zx", "", "now"})
    EXPECT_FALSE(WallClock::ParseIso8601(bad).has_value()) << bad;

  // These lie one microsecond outside each end of the range: just before 1970 and just after
  // kLatestMicros.
  EXPECT_FALSE(WallClock::InSupportedRange(-1));
  EXPECT_FALSE(WallClock::InSupportedRange(WallClock::kLatestMicros + 1));
}

}  // namespace
}  // namespace eng
