/*
 * Turns the command line into a LaunchOptions value. Parse walks the arguments once, takes a
 * following value where an option needs one and checks it on the spot, so the caller gets either
 * complete options or a one-line error. Options start from the struct's defaults, and a repeated
 * option with a value overrides the earlier one. Nothing is applied to the game here.
 */
#include "src/app/launch_options.h"

#include <charconv>

#include "engine/core/char_conv.h"
#include "engine/core/culture.h"
#include "engine/core/wall_clock.h"

namespace Pelkin {
namespace {
// The whole text has to be a number: "12abc" fails because p stops short of the end. Range limits
// are left to the caller.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  auto [p, ec] = eng::FromChars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

const char* LaunchOptions::Usage() {
  return "usage: pelkin-pets [--headless] [--script FILE] [--data-dir DIR] [--seed N] [--now ISO-8601]\n"
         "                   [--dt SECONDS] [--culture NAME] [--utc-offset MINUTES] [--assets DIR]\n"
         "                   [--window WxH] [--fullscreen] [--realtime] [--dev] [--viewer] [--autoplay MINUTES]\n"
         "                   [--help] [--version]\n";
}

// PELKIN_VERSION has to be a string literal, as it is joined to the name at compile time.
const char* LaunchOptions::Version() { return "pelkin-pets " PELKIN_VERSION; }

// The program name must not be in args, since it would be refused as an unknown option. The error
// text is written only on failure.
std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& args, std::string& error) {
  LaunchOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves i past it, so the loop does not read it as an option. It
    // is taken whatever its first character, which is what lets "--utc-offset -60" work.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--script") {
      if (!value(o.script)) return std::nullopt;
      o.headless = true;
    } else if (a == "--autoplay") {
      if (!value(v)) return std::nullopt;
      // At most a year of play: enough for any soak, and every minute stays countable in frames.
      if (!ParseNumber(v, o.autoplayMinutes) || !(o.autoplayMinutes > 0 && o.autoplayMinutes <= 525600))
        return error = "--autoplay needs minutes from 0 to 525600, not '" + v + "'", std::nullopt;
      o.headless = true;
    } else if (a == "--realtime") {
      o.realtime = true;
    } else if (a == "--dev") {
      o.devTools = true;
    } else if (a == "--viewer") {
      o.viewer = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--assets") {
      if (!value(o.assets)) return std::nullopt;
    } else if (a == "--culture") {
      if (!value(o.culture)) return std::nullopt;
      if (!eng::Culture::IsKnown(o.culture))
        return error = "--culture needs one of " + eng::Culture::KnownNames() + ", not '" + o.culture + "'", std::nullopt;
    } else if (a == "--seed") {
      uint64_t s = 0;
      if (!value(v)) return std::nullopt;
      // The comma expression stores the message first and then yields nullopt as the return value.
      if (!ParseNumber(v, s)) return error = "--seed needs a whole number, not '" + v + "'", std::nullopt;
      o.seed = s;
    } else if (a == "--now") {
      if (!value(v)) return std::nullopt;
      auto t = eng::WallClock::ParseIso8601(v.c_str());
      if (!t || !eng::WallClock::InSupportedRange(*t))
        return error = "--now needs a real time from 1970-01-01 to 9999-12-31 like 2026-12-23T09:00:00Z, not '" + v + "'",
               std::nullopt;
      o.nowUtcMicros = *t;
    } else if (a == "--dt") {
      if (!value(v)) return std::nullopt;
      float dt = 0;
      // The negated range also refuses NaN, which fails every comparison; "dt < kMinDt || dt > 1"
      // would let it through.
      if (!ParseNumber(v, dt) || !(dt >= kMinDt && dt <= 1))
        return error = "--dt needs seconds from 0.001 to 1, not '" + v + "'", std::nullopt;
      o.dt = dt;
    } else if (a == "--utc-offset") {
      int m = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, m) || m < -eng::WallClock::kMaxUtcOffsetMinutes || m > eng::WallClock::kMaxUtcOffsetMinutes) return error = "--utc-offset needs minutes, not '" + v + "'", std::nullopt;
      o.utcOffsetMinutes = m;
    } else if (a == "--window") {
      if (!value(v)) return std::nullopt;
      // For "1280x720" the split is at index 4. A second x is refused too, as "720x2" is not a
      // whole number.
      auto x = v.find('x');
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.windowWidth) ||
          !ParseNumber(v.substr(x + 1), o.windowHeight) || o.windowWidth < 160 || o.windowHeight < 90 ||
          o.windowWidth > 16384 || o.windowHeight > 16384)
        return error = "--window needs a size like 1280x720, not '" + v + "'", std::nullopt;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace Pelkin
