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
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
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
  return static_cast<int>(local.tm_gmtoff / 60);
}

DateTime WallClock::ToUtc(int64_t us) {
  int64_t secs = FloorDiv(us, 1000000);
  int64_t micros = us - secs * 1000000;
  int64_t days = FloorDiv(secs, 86400);
  int64_t rem = secs - days * 86400;
  DateTime dt;
  CivilFromDays(days, dt.year, dt.month, dt.day);
  dt.hour = static_cast<int>(rem / 3600);
  dt.minute = static_cast<int>(rem / 60 % 60);
  dt.second = static_cast<int>(rem % 60);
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
  return asUtc - int64_t{UtcOffsetMinutesAt(guess)} * 60000000;
}

std::optional<int64_t> WallClock::ParseIso8601(const char* text) {
  DateTime d;
  int consumed = 0;
  if (std::sscanf(text, "%4d-%2d-%2dT%2d:%2d:%2d%n", &d.year, &d.month, &d.day, &d.hour, &d.minute, &d.second,
                  &consumed) != 6)
    return std::nullopt;
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour > 23 || d.minute > 59 || d.second > 60)
    return std::nullopt;
  const char* p = text + consumed;
  if (*p == '.') {
    int ms = 0, digits = 0;
    for (++p; *p >= '0' && *p <= '9'; ++p, ++digits)
      if (digits < 3) ms = ms * 10 + (*p - '0');
    for (; digits < 3; ++digits) ms *= 10;
    d.millisecond = ms;
  }
  int64_t offsetMinutes = 0;
  if (*p == 'Z') {
    ++p;
  } else if (*p == '+' || *p == '-') {
    int hh = 0, mm = 0;
    if (std::sscanf(p + 1, "%2d:%2d", &hh, &mm) != 2) return std::nullopt;
    offsetMinutes = (*p == '-' ? -1 : 1) * (hh * 60 + mm);
    p += 6;
  }
  if (*p != '\0') return std::nullopt;
  return FromUtc(d) - offsetMinutes * 60000000;
}

}  // namespace eng
