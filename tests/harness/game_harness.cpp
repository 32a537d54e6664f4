/*
 * Drives the whole game inside a test process. The constructor prepares the options and the data
 * folder, Launch hands them to GameApp, and GameDriver then steps frames and taps. The higher
 * steps poll the game's state between frames and tap objects by name, so they build on each other:
 * launch, menu, room, interstitial. The clock and the log echo are shared by the process, so the
 * destructor puts them back for the tests that follow.
 */
#include "tests/harness/game_harness.h"

#include <algorithm>

#include "src/core/audio/sound_controller.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/wall_clock.h"
#include "engine/ui/toggle.h"
#include "src/app/game_app.h"
#include "src/app/game_driver.h"
#include "src/core/world/world.h"
#include "src/partner/my_ads_manager.h"
#include "src/ui/popups/parental_gate.h"

namespace Pelkin::test {

size_t Played(Sounds s) {
  const auto& h = SoundController::History();
  return static_cast<size_t>(std::count(h.begin(), h.end(), s));
}

GameHarness::GameHarness() {
  // mkdtemp overwrites the X's in place, so the template has to be a writable array.
  char tmpl[] = "/tmp/pelkin-test-XXXXXX";
  const char* dir = mkdtemp(tmpl);
  EXPECT_NE(dir, nullptr);
  dataDir_ = dir ? dir : "/tmp";
  options.headless = true;
  options.dataDir = dataDir_;
  options.seed = 1;
  options.nowUtcMicros = eng::WallClock::ParseIso8601("2026-12-23T09:00:00Z");
  options.utcOffsetMinutes = 0;
  // The maker's services point at a closed loopback port: no test reaches out to the internet.
  // Tests that serve the services write their own settings over this file.
  std::ofstream(dataDir_ + "/services_settings.json")
      << R"({"configHosts": ["http://127.0.0.1:9/"], "analyticsEndpoint": "http://127.0.0.1:9/collect",)"
      << R"( "adTrackerLink": "http://127.0.0.1:9/track"})";
  eng::Log::SetEcho(false);
}

GameHarness::~GameHarness() {
  // Comes first: Quit still reads the set clock, and the game must be down before its data folder
  // goes.
  Quit();
  eng::WallClock::UseSystem();
  eng::WallClock::SetFixedUtcOffsetMinutes(std::nullopt);
  // With an error code, a file that cannot be removed does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
  eng::Log::SetEcho(true);
}

void GameHarness::Launch() {
  ASSERT_FALSE(running_);
  ASSERT_TRUE(GameApp::Launch(options));
  // Set only after a successful launch, so after a failed one Quit and the destructor leave
  // GameApp alone.
  running_ = true;
}

void GameHarness::Quit() {
  if (!running_) return;
  // The next launch starts where the clock stands now, not at the original start time.
  options.nowUtcMicros = eng::WallClock::NowUtcMicros();
  GameApp::Quit();
  running_ = false;
}

void GameHarness::LaunchIntoRoom() {
  Launch();
  RunToMenu();
  EnterRoom();
  DismissInterstitial();
}

void GameHarness::Frames(int n) { GameDriver::Frames(n); }
void GameHarness::Seconds(double s) { GameDriver::Seconds(s); }

bool GameHarness::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  // The cast drops a partial frame and the + 1 makes up for it: 10 seconds at a dt of 0.25 allow
  // 41 frames. Even a limit of 0 steps one.
  int maxFrames = static_cast<int>(maxSeconds / options.dt) + 1;
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  // The loop checks before each frame, so this last check is what sees the effect of the final
  // one.
  return done();
}

eng::GameObject* GameHarness::Find(const std::string& name) { return GameDriver::Find(name); }

void GameHarness::Tap(const std::string& name) {
  eng::GameObject* o = Find(name);
  ASSERT_NE(o, nullptr) << "no object named " << name;
  auto p = GameDriver::ScreenPointOf(*o);
  ASSERT_TRUE(p.has_value()) << name << " is not on screen";
  TapAt(*p);
}

void GameHarness::TapAt(eng::Vec2 screen) {
  GameDriver::Tap(screen);
}

void GameHarness::RunToMenu() {
  bool ok = RunUntil([] {
    auto* s = eng::SceneManager::Active();
    return s && s->name() == "Game" && World::instance && World::instance->fade <= 0;
  }, 20);
  ASSERT_TRUE(ok) << "the menu did not come up";
}

void GameHarness::UsePlaceholderAds() {
  const std::string path = dataDir_ + "/partner_settings.json";
  nlohmann::json settings = nlohmann::json::object();
  // Read in full before the stream below truncates the same file; malformed JSON throws here.
  if (std::filesystem::exists(path)) settings = nlohmann::json::parse(ReadDataFile("partner_settings.json"));
  settings["adSource"] = "placeholder";
  std::ofstream(path, std::ios::trunc) << settings.dump();
}

void GameHarness::DismissInterstitial(double seconds) {
  if (!MyAdsManager::HasAdSource()) return;
  ASSERT_TRUE(RunUntil([this] { return Find("PartnerInterstitial/Close") != nullptr; }, seconds))
      << "no interstitial came up";
  Tap("PartnerInterstitial/Close");
  Frames(1);
}

void GameHarness::EnterRoom() {
  ASSERT_NE(World::instance, nullptr);
  eng::Toggle* consent = World::instance->m_ToggleAbout.Get();
  // A box that is already ticked is left alone, as another tap would untick it.
  if (consent && consent->gameObject().activeSelf() && !consent->isOn()) Tap("ToggleAbout");
  Tap("PlayButton");
  // The fade alone would not do: it is already finished in the menu, so inGame has to hold as
  // well.
  bool ok = RunUntil([] { return World::instance && World::inGame && World::instance->fade <= 0; }, 5);
  ASSERT_TRUE(ok) << "the room did not fade in";
}

void GameHarness::PassParentalGate() {
  ParentalGate* gate = ParentalGate::Find();
  ASSERT_NE(gate, nullptr) << "no parental gate is up";
  // Keys are pressed from the leading digit on: an answer of 42 taps Key4, then Key2.
  for (char digit : std::to_string(gate->answer())) Tap(std::string("ParentalGate/Panel/Keypad/Key") + digit);
}

std::string GameHarness::ReadDataFile(const std::string& name) const {
  // Binary mode keeps the bytes as they are on disk. A missing file reads as an empty string.
  std::ifstream in(dataDir_ + "/" + name, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace Pelkin::test
