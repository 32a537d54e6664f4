#pragma once
// A simulated child that plays the real game headless for a number of minutes of play: it looks at
// the scene (which objects exist, where they stand, what the screen shows) and acts only through
// fingers on the screen, the back key, and quitting and relaunching the app. Between sessions the
// child is away and the wall clock jumps. It reports one line per new thing got, with the minute
// of play, and one summary line at the end.
#include <iosfwd>

#include "src/app/launch_options.h"

namespace Pelkin {

class Autoplay {
 public:
  // Launches the game with `options` and plays options.autoplayMinutes minutes; lines go to `out`.
  // Returns the process exit status (0, or 1 when the game could not be launched).
  static int Run(const LaunchOptions& options, std::ostream& out);
};

}  // namespace Pelkin
