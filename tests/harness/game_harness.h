#pragma once
// Runs the real game headless in the test process: a temporary data folder, a set clock, a seeded
// random source, frames stepped by hand, fingers on named objects, quit and relaunch.
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "src/app/launch_options.h"
#include "src/core/audio/sounds.h"

namespace eng {
class GameObject;
}

namespace Pelkin::test {

// How many times `s` was played since SoundController::ClearHistory.
size_t Played(Sounds s);

class GameHarness {
 public:
  GameHarness();  // makes the data folder; Launch starts the game
  ~GameHarness();  // quits if running, removes the data folder
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // headless, the data folder, seed 1, 2026-12-23T09:00:00Z, UTC; the data folder's
  // "services_settings.json" sends the maker's services to a closed loopback port.
  LaunchOptions options;
  const std::string& dataDir() const { return dataDir_; }

  void Launch();
  void Quit();
  void Relaunch() {
    Quit();
    Launch();
  }

  void Frames(int n);
  void Seconds(double s);
  // Steps frames until `done` holds (checked before each frame); false after maxSeconds.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds = 10);

  eng::GameObject* Find(const std::string& nameOrPath);
  // Taps the centre of a named object; fails the test when it is missing or off screen.
  void Tap(const std::string& nameOrPath);
  void TapAt(eng::Vec2 screen);

  // From launch to the room scene's menu, with the fade-in finished.
  void RunToMenu();
  // From the menu into the room: ticks the consent box when it is shown, presses play and waits
  // until the room has faded in.
  void EnterRoom();
  // Turns the placeholder advertisement source on for the next launch (the shipped default is
  // none): adds "adSource": "placeholder" to the data folder's partner settings, keeping what a
  // test wrote there.
  void UsePlaceholderAds();
  // Runs until the interstitial placeholder is up (at most `seconds`) and taps its close button.
  // Without an advertisement source none comes, and it returns at once.
  void DismissInterstitial(double seconds = 3);
  // Types the answer of the parental gate that is up, as a grown-up would.
  void PassParentalGate();
  // Launch, menu, into the room, and the interstitial that play brings closed.
  void LaunchIntoRoom();

  std::string ReadDataFile(const std::string& name) const;

 private:
  std::string dataDir_;
  bool running_ = false;
};

}  // namespace Pelkin::test
