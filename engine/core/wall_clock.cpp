/*
 * Converts between UTC microseconds and calendar readings, and supplies the current instant from
 * the system or from a set value. Local time is the UTC count shifted by an offset in minutes,
 * then split by the same code. Divisions round down so that instants before 1970 split correctly.
 * ParseIso8601 checks its fields before handing them to FromUtc, which does not check them.
 */
#include "engine/core/wall_clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace eng {
namespace {
std::optional<int64_t> g_set;
std::optional<int> g_offset;

// Days from 1970-01-01 for a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years run from March, which puts the leap day last; January and February count toward the year
  // before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year era has 146097 days. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe
  // 135080, so 584388 + 135080 - 719468 gives 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Taking out the leap days leaves 365 to a year: doe 135080 becomes 134991, which gives year 369
  // of the era.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February return to the calendar year they were moved out of.
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}
}  // namespace

int64_t WallClock::NowUtcMicros() {
  if (g_set) return *g_set;
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::Set(int64_t utcMicros) { g_set = utcMicros; }
void WallClock::Advance(double seconds) {
  // Advancing the system clock first freezes it at the present instant; after that it moves only
  // through Set and Advance. The step is rounded to the nearest microsecond.
  if (!g_set) g_set = NowUtcMicros();
  *g_set += static_cast<int64_t>(seconds * 1e6 + (seconds >= 0 ? 0.5 : -0.5));
}
bool WallClock::IsSet() { return g_set.has_value(); }
void WallClock::UseSystem() { g_set.reset(); }
void WallClock::SetFixedUtcOffsetMinutes(std::optional<int> minutes) { g_offset = minutes; }

int WallClock::UtcOffsetMinutesAt(int64_t utcMicros) {
  if (g_offset) return *g_offset;
  std::time_t t = static_cast<std::time_t>(FloorDiv(utcMicros, 1000000));
  std::tm local{};
  localtime_r(&t, &local);
  // The zone's offset is in seconds and includes daylight saving at that instant.
  return static_cast<int>(local.tm_gmtoff / 60);
}

DateTime WallClock::ToUtc(int64_t us) {
  // For -1 this gives second -1 with 999999 micros, then day -1 with 86399 seconds left:
  // 1969-12-31 23:59:59.999.
  int64_t secs = FloorDiv(us, 1000000);
  int64_t micros = us - secs * 1000000;
  int64_t days = FloorDiv(secs, 86400);
  int64_t rem = secs - days * 86400;
  DateTime dt;
  CivilFromDays(days, dt.year, dt.month, dt.day);
  dt.hour = static_cast<int>(rem / 3600);
  dt.minute = static_cast<int>(rem / 60 % 60);
  dt.second = static_cast<int>(rem % 60);
  // Microseconds below a whole millisecond are dropped, so FromUtc does not restore them.
  dt.millisecond = static_cast<int>(micros / 1000);
  return dt;
}

DateTime WallClock::ToLocal(int64_t us) { return ToUtc(us + int64_t{UtcOffsetMinutesAt(us)} * 60000000); }

int64_t WallClock::FromUtc(const DateTime& d) {
  int64_t days = DaysFromCivil(d.year, static_cast<unsigned>(d.month), static_cast<unsigned>(d.day));
  int64_t secs = days * 86400 + d.hour * 3600 + d.minute * 60 + d.second;
  return secs * 1000000 + int64_t{d.millisecond} * 1000;
}

int64_t WallClock::FromLocal(const DateTime& d) {
  int64_t asUtc = FromUtc(d);
  // The offset of the instant itself; one correction pass settles daylight-saving edges.
  int64_t guess = asUtc - int64_t{UtcOffsetMinutesAt(asUtc)} * 60000000;
  // With a fixed offset of 120, local 12:00 becomes 10:00 UTC. In a real zone, asUtc may lie
  // across an offset change from the true instant, so the offset is read again at the guess.
  return asUtc - int64_t{UtcOffsetMinutesAt(guess)} * 60000000;
}

bool WallClock::InSupportedRange(int64_t utcMicros) { return utcMicros >= kEarliestMicros && utcMicros <= kLatestMicros; }

int WallClock::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A length of 0 also makes ParseIso8601 reject a bad month, since no day fits.
  if (month < 1 || month > 12) return 0;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

namespace {
// Exactly `n` ASCII digits at p (no sign, no spaces); advances p past them.
bool Digits(const char*& p, int n, int& out) {
  out = 0;
  for (int i = 0; i < n; ++i, ++p) {
    // The terminating zero fails this test, so a short text ends the scan without reading beyond
    // it.
    if (*p < '0' || *p > '9') return false;
    out = out * 10 + (*p - '0');
  }
  return true;
}
bool Char(const char*& p, char c) { return *p == c ? (++p, true) : false; }
}  // namespace

std::optional<int64_t> WallClock::ParseIso8601(const char* text) {
  DateTime d;
  const char* p = text;
  if (!Digits(p, 4, d.year) || !Char(p, '-') || !Digits(p, 2, d.month) || !Char(p, '-') || !Digits(p, 2, d.day) ||
      !Char(p, 'T') || !Digits(p, 2, d.hour) || !Char(p, ':') || !Digits(p, 2, d.minute) || !Char(p, ':') ||
      !Digits(p, 2, d.second))
    return std::nullopt;
  // No leap seconds: the clock counts 60 seconds to every minute.
  if (d.day < 1 || d.day > DaysInMonth(d.year, d.month) || d.hour > 23 || d.minute > 59 || d.second > 59)
    return std::nullopt;
  if (Char(p, '.')) {
    int ms = 0, digits = 0;
    // Digits after the third are consumed but not rounded: .1239 gives 123.
    for (; *p >= '0' && *p <= '9'; ++p, ++digits)
      if (digits < 3) ms = ms * 10 + (*p - '0');
    if (digits == 0) return std::nullopt;
    // Pads short fractions, so .5 means 500 milliseconds.
    for (; digits < 3; ++digits) ms *= 10;
    d.millisecond = ms;
  }
  int64_t offsetMinutes = 0;
  // Z leaves the offset at 0, the same as no zone.
  if (Char(p, 'Z')) {
  } else if (*p == '+' || *p == '-') {
    const int sign = *p++ == '-' ? -1 : 1;
    int hh = 0, mm = 0;
    // The limit applies to the total, so 14:00 passes and 14:01 does not.
    if (!Digits(p, 2, hh) || !Char(p, ':') || !Digits(p, 2, mm) || mm > 59 || hh * 60 + mm > kMaxUtcOffsetMinutes)
      return std::nullopt;
    offsetMinutes = sign * (hh * 60 + mm);
  }
  if (*p != '\0') return std::nullopt;
  // The fields are local to the written offset: 12:00+02:00 is 10:00 UTC.
  return FromUtc(d) - offsetMinutes * 60000000;
}

}  // namespace eng
