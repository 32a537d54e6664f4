/*
 * Executes a text script against the running game, one step per line. Run cuts the text into
 * lines, and RunLine splits each into words, checks them and calls GameDriver, so steps take
 * effect in order. Step bundles the words, line number and error text of one line, and its helpers
 * report a bad argument by filling in the error and returning false. The first failing line ends
 * the run, and what earlier lines did stays done.
 */
#include "src/app/script_runner.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/core/char_conv.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/render/camera.h"
#include "src/app/game_driver.h"
#include "src/ui/dev/dev_spawn_panel.h"

namespace Pelkin {
namespace {
// Runs of white space count as one separator and there is no quoting, so a file name with a space
// cannot be given.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> w;
  std::istringstream in{std::string(line)};
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

// The longest `seconds` or `wait-for` step: about 11.6 days of game time.
constexpr double kMaxStepSeconds = 1e6;
// Coordinates beyond this are no point of any screen or room.
constexpr double kMaxCoordinate = 1e7;

// A finite decimal number with magnitude at most `limit` ("nan", "inf" and overflow are refused).
bool Number(const std::string& s, double& out, double limit = kMaxCoordinate) {
  // A leading plus is skipped because from_chars-style parsing does not take one; "clock +60"
  // depends on this.
  const char* b = s.data();
  if (!s.empty() && s[0] == '+') ++b;
  auto [p, ec] = eng::FromChars(b, s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out) && std::fabs(out) <= limit;
}

bool Integer(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Refers to RunLine's words and error text, so it must not outlive that call.
struct Step {
  const std::vector<std::string>& w;
  int lineNo;
  std::string& error;

  bool Fail(const std::string& why) {
    error = "script line " + std::to_string(lineNo) + ": " + why;
    return false;
  }
  // The count n leaves out the step's own name: "up 3" has two words and n is 1.
  bool Args(size_t n, const char* usage) { return w.size() == n + 1 || Fail(std::string("usage: ") + usage); }
  // A point given as "X Y" at w[i], w[i+1] or "@NAME" at w[i].
  bool Point(size_t i, eng::Vec2& out, const char* usage) {
    // The name must be the last word: in "down 0 @PlayButton" i is 2 and there are 3 words. A lone
    // "@" falls through to the usage message.
    if (w.size() == i + 1 && w[i].size() > 1 && w[i][0] == '@') {
      std::string name = w[i].substr(1);
      eng::GameObject* o = GameDriver::Find(name);
      if (!o) return Fail("no object named '" + name + "'");
      auto p = GameDriver::ScreenPointOf(*o);
      if (!p) return Fail("'" + name + "' is not on screen (no camera)");
      out = *p;
      return true;
    }
    double x = 0, y = 0;
    if (w.size() != i + 2 || !Number(w[i], x) || !Number(w[i + 1], y)) return Fail(std::string("usage: ") + usage);
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
  }
  bool Finger(size_t i, int& f) {
    if (i >= w.size() || !Integer(w[i], f) || f < 0 || f > 9) return Fail("finger must be 0 to 9");
    return true;
  }
};
}  // namespace

bool ScriptRunner::RunLine(std::string_view raw, int lineNo, std::string& error, bool& quit) {
  // Cuts at the first '#', wherever it stands; without one, find returns npos and the whole line
  // is kept.
  std::string_view line = raw.substr(0, raw.find('#'));
  std::vector<std::string> w = Words(line);
  if (w.empty()) return true;
  Step s{w, lineNo, error};
  const std::string& cmd = w[0];
  double v = 0;
  int f = 0;
  eng::Vec2 p;
  if (cmd == "frames") {
    int n = 0;
    // Fail replaces the message Args may have stored, so the user sees the usage text with the
    // range.
    if (!s.Args(1, "frames N") || !Integer(w[1], n) || n < 0) return s.Fail("usage: frames N (N >= 0)");
    GameDriver::Frames(n);
  } else if (cmd == "seconds") {
    if (!s.Args(1, "seconds S") || !Number(w[1], v, kMaxStepSeconds) || v < 0)
      return s.Fail("usage: seconds S (0 <= S <= 1000000)");
    GameDriver::Seconds(v);
  } else if (cmd == "down" || cmd == "move") {
    if (!s.Finger(1, f) || !s.Point(2, p, "down|move F X Y | down|move F @NAME")) return false;
    cmd == "down" ? GameDriver::Down(f, p) : GameDriver::Move(f, p);
  } else if (cmd == "up") {
    if (!s.Args(1, "up F") || !s.Finger(1, f)) return false;
    GameDriver::Up(f);
  } else if (cmd == "tap") {
    if (!s.Point(1, p, "tap X Y | tap @NAME")) return false;
    GameDriver::Tap(p);
  } else if (cmd == "world-tap") {
    double x = 0, y = 0;
    if (!s.Args(2, "world-tap X Y") || !Number(w[1], x) || !Number(w[2], y)) return s.Fail("usage: world-tap X Y");
    auto screen = GameDriver::WorldToScreen({static_cast<float>(x), static_cast<float>(y), 0});
    if (!screen) return s.Fail("the scene has no game camera");
    GameDriver::Tap(*screen);
  } else if (cmd == "clock") {
    // The step is checked in whole microseconds, the clock's own unit, before anything moves.
    if (!s.Args(1, "clock +S | clock -S") || (w[1][0] != '+' && w[1][0] != '-') ||
        !Number(w[1], v, static_cast<double>(eng::WallClock::kLatestMicros) / 1e6))
      return s.Fail("usage: clock +S | clock -S");
    // A step of +1.5 becomes 1500000 microseconds. The size of v was limited above, which keeps
    // the conversion within 64 bits.
    const int64_t target = eng::WallClock::NowUtcMicros() + static_cast<int64_t>(std::llround(v * 1e6));
    if (!eng::WallClock::InSupportedRange(target))
      return s.Fail("clock " + w[1] + " leaves the years 1970 to 9999");
    GameDriver::Clock(v);
  } else if (cmd == "screenshot") {
    if (!s.Args(1, "screenshot FILE")) return false;
    if (!GameDriver::Screenshot(w[1])) return s.Fail("cannot write screenshot '" + w[1] + "'");
  } else if (cmd == "dump") {
    if (!s.Args(1, "dump FILE")) return false;
    if (!GameDriver::WriteDump(w[1])) return s.Fail("cannot write dump '" + w[1] + "'");
  } else if (cmd == "wait-for") {
    // Frames until the named object exists and is active in its hierarchy, at most S seconds.
    if (!s.Args(2, "wait-for NAME S") || !Number(w[2], v, kMaxStepSeconds) || v < 0)
      return s.Fail("usage: wait-for NAME S (0 <= S <= 1000000)");
    // A quit request also ends the wait early; that is no failure, and Run ends the script after
    // this line.
    if (!GameDriver::WaitFor(w[1], v) && !GameDriver::Stopped()) return s.Fail("'" + w[1] + "' did not appear within " + w[2] + " s");
  } else if (cmd == "spawn") {
    // The developer spawn list's entry of that label (the game runs with --dev).
    if (w.size() < 2) return s.Fail("usage: spawn LABEL (a developer spawn list entry)");
    std::string label = w[1];
    // Puts a label of several words back together, with single spaces between them.
    for (size_t i = 2; i < w.size(); ++i) label += " " + w[i];
    eng::GameObject* o = GameDriver::Find("DevSpawnPanel");
    auto* panel = o ? o->GetComponent<DevSpawnPanel>() : nullptr;
    if (!panel) return s.Fail("no developer spawn list (start with --dev, in the room)");
    if (!panel->SpawnByName(label)) return s.Fail("the spawn list has no entry '" + label + "'");
  } else if (cmd == "quit") {
    if (!s.Args(0, "quit")) return false;
    quit = true;
  } else {
    return s.Fail("unknown step '" + cmd + "'");
  }
  return true;
}

bool ScriptRunner::Run(std::string_view text, std::string& error, bool& quit) {
  quit = false;
  int lineNo = 0;
  size_t start = 0;
  // The <= lets start equal the size once, so empty text, or text ending in a newline, gives one
  // last blank line. After the last line start is size + 1, which ends the loop.
  while (start <= text.size() && !quit) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Blank lines are counted too, so the number in an error matches the script. On this return
    // quit is still false.
    if (!RunLine(line, ++lineNo, error, quit)) return false;
    if (!quit && GameDriver::Stopped()) {
      eng::Log::Info("Quit requested: the script ends at line " + std::to_string(lineNo));
      break;
    }
    start = end + 1;
  }
  // Reaching the end of the text counts as quitting, with or without a quit step.
  quit = true;
  return true;
}

}  // namespace Pelkin
