// pelkin-pets: the game in a window, headless (--headless) running a play script, or a simulated
// child playing it (--autoplay).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "src/app/autoplay.h"
#include "src/app/game_app.h"
#include "src/app/script_runner.h"

namespace {
const char* HelpText() {
  // Static, so the characters behind the returned pointer outlive the call; the text is put
  // together once, on the first call.
  static const std::string text = std::string(Pelkin::LaunchOptions::Version()) +
                                  " - a children's virtual-pet game\n\n" + Pelkin::LaunchOptions::Usage() +
                                  "\n"
                                  "  --window WxH     window size (default 1280x720); --fullscreen or F11: full screen\n"
                                  "  --culture NAME   language, dates and numbers: en-US, en-GB, de-DE, fr-FR, ru-RU,\n"
                                  "                   zh-CN or ja-JP (default: the language of the system's locale)\n"
                                  "  --data-dir DIR   where the game is saved (default: the per-user data folder)\n"
                                  "  --assets DIR     the game's assets (default: found next to the program)\n"
                                  "  --headless       no window and no sound; --script FILE runs a play script\n"
                                  "  --help, --version  print this or the version and exit\n";
  return text.c_str();
}
}  // namespace

int main(int argc, char** argv) {
  using namespace Pelkin;
  // Skips argv[0], so Parse sees the arguments alone.
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = LaunchOptions::Parse(args, error);
  // An empty result means the arguments were refused and error says why. Bad usage ends with
  // status 2, before any part of the game starts.
  if (!options) {
    std::fprintf(stderr, "pelkin-pets: %s\n%s", error.c_str(), LaunchOptions::Usage());
    return 2;
  }
  // With both flags set, help wins. The version text gets its newline here, while the help text
  // brings its own.
  if (options->help || options->version) {
    std::fputs(options->help ? HelpText() : LaunchOptions::Version(), stdout);
    if (!options->help) std::fputc('\n', stdout);
    return 0;
  }
  std::string script;
  if (!options->script.empty()) {
    // Read before the launch, so an unreadable script ends the program with no game to shut down.
    // Binary mode keeps the bytes as they are on every platform.
    std::ifstream in(options->script, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "pelkin-pets: cannot read script '%s'\n", options->script.c_str());
      return 2;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    script = ss.str();
  }
  // Autoplay is handed the options before GameApp::Launch is reached, and its result becomes the
  // exit status.
  if (options->autoplayMinutes > 0) return Autoplay::Run(*options, std::cout);
  if (!GameApp::Launch(*options)) return 1;
  if (!options->headless) return GameApp::RunWindowed();

  bool quit = false;
  // Reached in headless runs alone. Quit comes before the result is looked at, so a failing script
  // shuts the game down too.
  bool ok = ScriptRunner::Run(script, error, quit);
  GameApp::Quit();
  if (!ok) {
    std::fprintf(stderr, "pelkin-pets: %s\n", error.c_str());
    return 2;
  }
  return 0;
}
