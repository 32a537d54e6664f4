/*
 * Starts, steps and ends the game through static functions over a few file-level variables, so a
 * process runs one game at a time. Launch copies the options, wipes earlier state, sets up clock,
 * folders, preferences, backend and audio, and then queues a scene. Frame advances the engine by
 * one step, and Quit saves and tears down. A flag raised at the end of Launch makes Frame and Quit
 * do nothing outside that span.
 */
#include "src/app/game_app.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/culture.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/wall_clock.h"
#include "engine/platform/assets.h"
#include "engine/platform/backend.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/http_client.h"
#include "engine/platform/input.h"
#include "engine/platform/platform_info.h"
#include "engine/platform/preferences.h"
#include "engine/render/screen.h"
#include "src/core/audio/music_controller.h"
#include "src/core/audio/sound_controller.h"
#include "src/core/world/pelkin.h"
#include "src/core/world/scenes.h"
#include "src/core/world/world.h"
#include "src/partner/partner_reset.h"
#include "src/scenes/game_scenes.h"
#include "src/services/analytics/ad_services.h"
#include "src/services/analytics/google_analytics.h"
#include "src/services/analytics/privacy_consent.h"
#include "src/services/config/ab_testing.h"
#include "src/services/config/app_config.h"

namespace Pelkin {
namespace {
LaunchOptions g_options;
bool g_running = false;
// --realtime: frame n of a headless run does not end before n frame times of wall time have passed.
std::chrono::steady_clock::time_point g_paceStart;
double g_pacedSeconds = 0;

// An explicit folder wins without a check. Otherwise a folder needs an art subfolder to count: for
// /opt/game/bin/pelkin the tries are /opt/game/bin/assets, then /opt/game/assets. If neither fits,
// the path compiled into the program is used.
std::string FindAssets(const LaunchOptions& o) {
  if (!o.assets.empty()) return o.assets;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (auto dir : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"})
      if (std::filesystem::is_directory(dir / "art", ec)) return dir.string();
  }
  return PELKIN_SOURCE_ASSETS;
}

// Recordings synthesized at build time: next to the program when it was installed with them, else
// in the build tree it came from.
std::vector<std::string> GeneratedSoundRoots() {
  std::vector<std::string> roots;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && std::filesystem::is_directory(exe.parent_path() / "generated" / "sounds", ec))
    roots.push_back((exe.parent_path() / "generated").string());
  // Added in both cases, so the list is never empty and installed recordings come first.
  roots.push_back(PELKIN_GENERATED_ASSETS);
  return roots;
}
}  // namespace

void GameApp::RegisterContent() { RegisterGameScenes(); }

// Clears the instance pointers without deleting what they pointed to. Launch calls this before it
// applies an option or loads preferences, since a later reset would wipe them.
void GameApp::ResetProcessState() {
  World::ResetStatics();
  Pelkin::instance = nullptr;
  SoundController::instance = nullptr;
  MusicController::instance = nullptr;
  AppConfig::ResetForTests();
  ABTesting::ResetForTests();
  AdServices::ResetForTests();
  GoogleAnalytics::ResetForTests();
  PrivacyConsent::ResetForTests();
  ResetPartnerLayer();
  eng::Preferences::ResetForTests();
  eng::AudioMixer::ResetForTests();
  eng::Input::Reset();
}

bool GameApp::Launch(const LaunchOptions& options) {
  g_options = options;
  ResetProcessState();
  eng::Culture::Set(options.culture);
  eng::WallClock::SetFixedUtcOffsetMinutes(options.utcOffsetMinutes);
  // A given time is set as it is, a headless run without one starts at the present time, and a
  // windowed run without one follows the system clock.
  if (options.nowUtcMicros) eng::WallClock::Set(*options.nowUtcMicros);
  else if (options.headless) eng::WallClock::Set(eng::WallClock::NowUtcMicros());  // advances with the frames
  else eng::WallClock::UseSystem();
  if (options.seed) eng::Random::Seed(*options.seed);

  eng::Assets::SetRoot(FindAssets(options));
  std::string data = options.dataDir;
  if (data.empty()) data = eng::PlatformInfo::DefaultDataFolder("Pelkin", "com.pelkin.app.pets.free");
  if (data.empty()) eng::Log::Error("No private data folder is available; the game keeps its data in memory only");
  else eng::DataFolder::Init(data);
  eng::Preferences::Load();

  eng::BackendOptions bo;
  bo.headless = options.headless;
  bo.windowWidth = options.windowWidth;
  bo.windowHeight = options.windowHeight;
  // The one step whose failure ends the launch; a missing data folder does not.
  if (!eng::Backend::Init(bo)) return false;
  eng::AudioClip::SetExtraRoots(GeneratedSoundRoots());  // searched after the asset folder
  eng::AudioDeviceOptions audio;
  audio.headless = options.headless;
  eng::AudioDevice::Open(audio);  // a missing device leaves the game silent
  GoogleAnalytics::SetScreenSize(static_cast<int>(eng::Screen::kWidth), static_cast<int>(eng::Screen::kHeight));

  eng::Time::time = 0;
  eng::Time::frameCount = 0;
  RegisterContent();
  World::devTools = options.devTools;
  eng::SceneManager::LoadScene(static_cast<int>(options.viewer ? Scenes::Viewer : Scenes::PelkinIntro));
  g_running = true;
  g_paceStart = std::chrono::steady_clock::now();
  g_pacedSeconds = 0;
  return true;
}

void GameApp::Frame(float dt) {
  if (!g_running) return;
  if (g_options.headless) eng::WallClock::Advance(dt);
  eng::Engine::Step(dt);
  if (g_options.headless && g_options.realtime) {
    // The deadline counts from the launch, not from the previous frame, so oversleeping does not
    // add up. With dt 0.5 the third frame ends no sooner than 1.5 s after the start; a late frame
    // does not wait, and later ones catch up.
    g_pacedSeconds += dt;
    std::this_thread::sleep_until(g_paceStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                    std::chrono::duration<double>(g_pacedSeconds)));
  }
}

void GameApp::Quit() {
  if (!g_running) return;
  // The hooks run first, while the backend is still up, so preferences they change are part of the
  // save that follows.
  eng::Engine::NotifyQuit();
  eng::Preferences::Save(true);
  eng::Engine::Shutdown();
  // Requests still out (analytics hits, a configuration fetch, a name lookup) are dropped, not
  // waited for.
  eng::HttpClient::Shutdown();
  eng::AudioDevice::Close();
  eng::Backend::Shutdown();
  g_running = false;
}

bool GameApp::Running() { return g_running; }
const LaunchOptions& GameApp::Options() { return g_options; }

int GameApp::RunWindowed() {
  using Clock = std::chrono::steady_clock;
  // Read before the zero frame, so the next frame time includes what that frame took: a 0.4 s load
  // shows up as the capped 0.1 s.
  auto last = Clock::now();
  // The first frame switches to the intro scene; it starts with a zero frame time.
  Frame(0);
  while (!eng::Engine::QuitRequested()) {
    auto now = Clock::now();
    // A long stall (window dragged, debugger) counts as one slow frame, not a jump in the game.
    float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
    last = now;
    Frame(dt);
    // A target of 60 gives about 16.7 ms, so a 5 ms frame sleeps some 11.7 ms. The lower bound of
    // 1 keeps a target of zero from dividing by zero.
    const auto budget = std::chrono::duration<double>(1.0 / std::max(1, eng::Time::targetFrameRate));
    auto spent = Clock::now() - now;
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
  }
  Quit();
  return 0;
}

}  // namespace Pelkin
