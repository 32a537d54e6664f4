/*
 * Writes and reads dates and numbers by one process-wide current culture, chosen from a fixed
 * table. Set points g_current at a row, and the other calls take their date pattern or decimal
 * character from it. FormatGeneral and ParseGeneral walk the same pattern token by token, which
 * keeps the two in agreement, so text must be read back under a culture with the same pattern it
 * was written with. Numbers go through the C library with '.' as the separator, which is swapped
 * for the culture's own on the way out and back on the way in.
 */
#include "engine/core/culture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"

namespace eng {
namespace {

struct CultureInfo {
  const char* name;
  const char* pattern;  // tokens: d dd M MM yyyy h hh H HH mm ss tt; other characters literal
  char decimal;
};

// The first row is both the initial culture and the fallback for unknown names, so en-US has to
// stay first.
constexpr CultureInfo kCultures[] = {
    {"en-US", "M/d/yyyy h:mm:ss tt", '.'}, {"en-GB", "dd/MM/yyyy HH:mm:ss", '.'},
    {"de-DE", "dd.MM.yyyy HH:mm:ss", ','}, {"fr-FR", "dd/MM/yyyy HH:mm:ss", ','},
    {"ru-RU", "dd.MM.yyyy H:mm:ss", ','},  {"zh-CN", "yyyy/M/d H:mm:ss", '.'},
    {"ja-JP", "yyyy/MM/dd H:mm:ss", '.'},
};

const CultureInfo* g_current = &kCultures[0];
// Changes together with g_current. Name returns a reference to this string, so a reference held
// across a Set reads the new name.
std::string g_name = kCultures[0].name;

// Length of the run of the same letter at p.
size_t Run(std::string_view s, size_t p) {
  size_t n = 1;
  while (p + n < s.size() && s[p + n] == s[p]) ++n;
  return n;
}

bool IsToken(char c) { return c == 'd' || c == 'M' || c == 'y' || c == 'h' || c == 'H' || c == 'm' || c == 's' || c == 't'; }

}  // namespace

bool Culture::IsKnown(std::string_view name) {
  for (const auto& c : kCultures)
    if (name == c.name) return true;
  return false;
}

std::string Culture::KnownNames() {
  std::string names;
  for (const auto& c : kCultures) {
    if (!names.empty()) names += ", ";
    names += c.name;
  }
  return names;
}

bool Culture::Set(std::string_view name) {
  for (const auto& c : kCultures)
    if (name == c.name) {
      g_current = &c;
      g_name = c.name;
      return true;
    }
  Log::Warning("Unknown culture '" + std::string(name) + "', using en-US");
  g_current = &kCultures[0];
  g_name = kCultures[0].name;
  return false;
}

const std::string& Culture::Name() { return g_name; }
char Culture::DecimalSeparator() { return g_current->decimal; }

std::string Culture::FormatGeneral(const DateTime& d) {
  std::string_view pat = g_current->pattern;
  std::string out;
  char buf[16];
  for (size_t p = 0; p < pat.size();) {
    char c = pat[p];
    if (!IsToken(c)) { out += c; ++p; continue; }
    size_t n = Run(pat, p);
    int value = 0;
    switch (c) {
      case 'd': value = d.day; break;
      case 'M': value = d.month; break;
      case 'y': value = d.year; break;
      case 'H': value = d.hour; break;
      // On the 12-hour clock hours 0 and 12 both show as 12, and 13 shows as 1.
      case 'h': value = d.hour % 12 == 0 ? 12 : d.hour % 12; break;
      case 'm': value = d.minute; break;
      case 's': value = d.second; break;
      // The continue belongs to the for loop and skips the number formatting below, so this case
      // has to advance p itself.
      case 't': out += d.hour < 12 ? "AM" : "PM"; p += n; continue;
    }
    // The run length is a minimum width with zero padding: day 5 is "05" for dd and "5" for d,
    // while day 23 is "23" for both.
    std::snprintf(buf, sizeof buf, "%0*d", static_cast<int>(n), value);
    out += buf;
    p += n;
  }
  return out;
}

std::optional<DateTime> Culture::ParseGeneral(std::string_view text) {
  std::string_view pat = g_current->pattern;
  DateTime d;
  int hour12 = -1;
  bool pm = false, sawAmPm = false;
  size_t t = 0;
  for (size_t p = 0; p < pat.size();) {
    char c = pat[p];
    if (!IsToken(c)) {
      if (t >= text.size() || text[t] != c) return std::nullopt;
      ++p, ++t;
      continue;
    }
    size_t n = Run(pat, p);
    p += n;
    if (c == 't') {
      // t never passes the end of text, so substr cannot throw; at the end it gives an empty view,
      // which matches neither marker.
      if (text.substr(t, 2) == "AM") pm = false;
      else if (text.substr(t, 2) == "PM") pm = true;
      else return std::nullopt;
      sawAmPm = true;
      t += 2;
      continue;
    }
    // One-letter tokens take one or two digits; longer ones take exactly their width (years four).
    size_t minDigits = n == 1 ? 1 : n, maxDigits = n == 1 ? 2 : n;
    size_t start = t;
    int value = 0;
    while (t < text.size() && t - start < maxDigits && text[t] >= '0' && text[t] <= '9') value = value * 10 + (text[t++] - '0');
    if (t - start < minDigits) return std::nullopt;
    switch (c) {
      case 'd': d.day = value; break;
      case 'M': d.month = value; break;
      case 'y': d.year = value; break;
      case 'H': d.hour = value; break;
      case 'h': hour12 = value; break;
      case 'm': d.minute = value; break;
      case 's': d.second = value; break;
    }
  }
  // Text left over after the pattern is refused, so a valid date followed by a space fails.
  if (t != text.size()) return std::nullopt;
  if (hour12 >= 0) {
    if (hour12 < 1 || hour12 > 12 || !sawAmPm) return std::nullopt;
    // The remainder maps 12 to 0 before the afternoon offset: 12 AM is 0, 12 PM is 12 and 1 PM is
    // 13.
    d.hour = hour12 % 12 + (pm ? 12 : 0);
  }
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour > 23 || d.minute > 59 || d.second > 59)
    return std::nullopt;
  return d;
}

std::string Culture::FormatFixed(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::string s = buf;
  // With two decimals -0.004 prints as "-0.00" and loses its sign, while -0.04 has a nonzero digit
  // and keeps it. This runs before the separator is swapped, because the tests look for '.'.
  if (s == "-0" || s.rfind("-0.", 0) == 0) {
    // "-0.00" reads oddly in a store file; a value that rounds to zero is written as zero.
    bool allZero = s.find_first_not_of("-0.") == std::string::npos;
    if (allZero) s.erase(0, 1);
  }
  for (char& c : s)
    if (c == '.') c = g_current->decimal;
  return s;
}

std::optional<double> Culture::ParseNumber(std::string_view text) {
  if (text.empty() || text.size() > 60) return std::nullopt;
  std::string s(text);
  bool sawDigit = false, sawSep = false;
  for (size_t i = 0; i < s.size(); ++i) {
    char& c = s[i];
    if (c >= '0' && c <= '9') { sawDigit = true; continue; }
    if ((c == '-' || c == '+') && i == 0) continue;
    // c is a reference into s, so this rewrites the copy that strtod reads: in de-DE "1,5" becomes
    // "1.5". A second separator falls through to the refusal, as does a '.' in a culture that uses
    // the comma.
    if (c == g_current->decimal && !sawSep) { sawSep = true; c = '.'; continue; }
    return std::nullopt;
  }
  // A lone sign or separator gets through the loop, but is not a number.
  if (!sawDigit) return std::nullopt;
  return std::strtod(s.c_str(), nullptr);
}

}  // namespace eng
