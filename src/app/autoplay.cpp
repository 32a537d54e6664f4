/*
 * Drives the game through whole play sessions by simulated touches and writes down what turns up.
 * Play loops: it looks at the scene, relaunches when a session is over and otherwise takes one
 * step, which closes an overlay, acts in the room or plays a mini-game. Waiting, tapping and
 * dragging all go through Frames, which runs the game and advances the play clock that session
 * length, habits and diary minutes are measured by. Observe compares the room with the sets of
 * names already seen, which outlive a relaunch, so a thing is reported once per run.
 */
#include "src/app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/wall_clock.h"
#include "engine/platform/input.h"
#include "engine/render/screen.h"
#include "engine/ui/text.h"
#include "src/animals/animal_baby_behaviour.h"
#include "src/animals/animal_behaviour.h"
#include "src/animals/animal_types.h"
#include "src/app/autoplay_child.h"
#include "src/app/game_app.h"
#include "src/app/game_driver.h"
#include "src/core/world/coins_bar.h"
#include "src/core/world/world.h"

namespace Pelkin {

int Autoplay::Run(const LaunchOptions& options, std::ostream& out) {
  AutoplayChild child(options, out);
  return child.Play() ? 0 : 1;
}

AutoplayChild::AutoplayChild(const LaunchOptions& options, std::ostream& out)
    : options_(options), out_(out), rng_(options.seed.value_or(1) * 0x9E3779B97F4A7C15ull + 1) {
  // Set on the child's own copy of the options, which every later launch reuses.
  options_.headless = true;
}

// --- Time ----------------------------------------------------------------------------------------

void AutoplayChild::Frames(int n) {
  // A stopped driver ends the run early, and the play clock then advances only for the frames that
  // ran.
  for (int i = 0; i < n && !GameDriver::Stopped(); ++i) {
    GameApp::Frame(options_.dt);
    playSeconds_ += options_.dt;
  }
}

// Rounds to the nearest frame but asks for at least one, so that a tiny wait still brings the loop
// in Play nearer its end. With a dt of 0.02, 0.5 seconds is 25 frames, while 0.005 rounds to 0 and
// becomes 1.
void AutoplayChild::Wait(double seconds) { Frames(std::max(1, static_cast<int>(std::lround(seconds / options_.dt)))); }

// --- Fingers -------------------------------------------------------------------------------------

void AutoplayChild::Tap(eng::Vec2 p) {
  GameDriver::Down(0, p);
  // The finger stays down for a frame, so press and release fall in separate frames.
  Frames(1);
  GameDriver::Up(0);
  Frames(1);
}

void AutoplayChild::Drag(eng::Vec2 from, eng::Vec2 to, int steps) {
  GameDriver::Down(0, from);
  Frames(2);
  for (int i = 1; i <= steps; ++i) {
    // t ends at exactly 1, so the last move lands on the end point: from 100 to 300 in 4 steps
    // gives 150, 200, 250, 300.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    GameDriver::Move(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    Frames(1);
  }
  Frames(3);
  GameDriver::Up(0);
  Frames(2);
}

// True means only that a tap was made at a point on the screen, not that anything reacted to it.
bool AutoplayChild::TapObject(std::string_view nameOrPath) {
  eng::GameObject* o = Shown(nameOrPath);
  if (!o) return false;
  auto p = OnScreen(*o);
  if (!p) return false;
  Tap(*p);
  return true;
}

void AutoplayChild::BackKey() {
  eng::Input::QueueKey(eng::Key::Back);
  Frames(2);
}

// --- Eyes ----------------------------------------------------------------------------------------

eng::GameObject* AutoplayChild::Shown(std::string_view nameOrPath) {
  eng::GameObject* o = GameDriver::Find(nameOrPath);
  return o && o->activeInHierarchy() ? o : nullptr;
}

std::optional<eng::Vec2> AutoplayChild::OnScreen(const eng::GameObject& o, eng::Vec3 lift) {
  std::optional<eng::Vec2> p = lift == eng::Vec3{} ? GameDriver::ScreenPointOf(o)
                                                   : GameDriver::WorldToScreen(o.transform().position() + lift);
  if (!p) return std::nullopt;
  // Points closer than this to an edge count as off screen: x = 19 is refused, x = 20 is accepted.
  constexpr float kEdge = 20;
  if (p->x < kEdge || p->y < kEdge || p->x > eng::Screen::kWidth - kEdge || p->y > eng::Screen::kHeight - kEdge)
    return std::nullopt;
  return p;
}

std::string AutoplayChild::SceneName() {
  eng::Scene* s = eng::SceneManager::Active();
  return s ? s->name() : "";
}

int AutoplayChild::ShownCoins() {
  eng::GameObject* barObj = World::coinsBar.Get();
  if (!barObj || !barObj->activeInHierarchy() || SceneName() != "Game") return -1;
  auto* bar = barObj->GetComponent<CoinsBar>();
  if (!bar || !bar->text) return -1;
  // stoi throws on text that is empty or does not start with a number; that reads as not shown,
  // never as zero coins.
  try {
    return std::stoi(bar->text->text);
  } catch (...) {
    return -1;
  }
}

std::vector<eng::GameObject*> AutoplayChild::RoomObjects(std::string_view prefix) {
  std::vector<eng::GameObject*> out;
  World* w = World::instance;
  if (!w || !w->gameParent) return out;
  for (const auto& c : w->gameParent->children())
    if (!c->isDestroyed() && c->activeInHierarchy() && c->name.starts_with(prefix)) out.push_back(c.get());
  return out;
}

// --- Session -------------------------------------------------------------------------------------

bool AutoplayChild::Launch() {
  if (!GameApp::Launch(options_)) return false;
  const double length = std::uniform_real_distribution<double>(10, 20)(rng_) * 60;
  sessionEnds_ = playSeconds_ + length;
  // The first coin reading of the new session becomes the baseline, so a change across the
  // relaunch is not counted as earned.
  lastCoins_ = -1;
  // The counts are keyed by object address, which means nothing once the previous run's objects
  // are gone.
  tries_.clear();
  return true;
}

// Mostly the next day; now and then a short break (the absence gift needs an hour away).
double AutoplayChild::AwayTime() {
  std::uniform_real_distribution<double> u(0, 1);
  const double r = u(rng_);
  // Shares and ranges: 15% are 1 to 21 minutes, the next 20% are 1 to 4 hours, and the remaining
  // 65% are 18 to 23 hours.
  if (r < 0.15) return 60 * (1 + 20 * u(rng_));
  if (r < 0.35) return 3600 * (1 + 3 * u(rng_));
  return 3600 * (18 + 5 * u(rng_));
}

void AutoplayChild::Relaunch(double awaySeconds) {
  // The next launch starts where the clock stands now, plus the time away.
  options_.nowUtcMicros = eng::WallClock::NowUtcMicros() + static_cast<int64_t>(awaySeconds * 1e6);
  GameApp::Quit();
  Launch();
}

bool AutoplayChild::DismissOverlays() {
  // No videos: a child here closes every offer of one.
  for (const char* close : {"PartnerInterstitial/Close", "PartnerVideo/Close", "ParentalGate/Panel/Close",
                            "PopupBonusCoins/Panel/MainButton", "DoubleAdReward/Panel/CloseButton",
                            "Panel88Coins/Panel/CloseButton", "PopupAdToSkipMatching/Panel/CloseButton",
                            "PopupAdSkipEggHatching/Panel/CloseButton", "PopupWatchAdGetCoins/Panel/CloseButton",
                            "PopupMatchingScheme/Panel/SchemeCloseButton"}) {
    // Closes one overlay per call; stacked ones go over successive steps, each after a fresh look.
    if (TapObject(close)) {
      Wait(0.6);
      return true;
    }
  }
  if (eng::GameObject* d = Shown("PartnerDialog")) {
    (void)d;
    Tap({eng::Screen::kWidth / 2, eng::Screen::kHeight / 2});
    Wait(0.4);
    return true;
  }
  return false;
}

void AutoplayChild::Step() {
  if (DismissOverlays()) return;
  const std::string scene = SceneName();
  if (scene == "Game") {
    // Forgetting the last mini-game lets PlayMiniGame treat a second visit to the same one as new
    // and restart its timer.
    playingScene_.clear();
    RoomStep();
  } else if (scene == "Jumper" || scene == "Drawing" || scene == "Basketball" || scene == "PostCard") {
    PlayMiniGame();
  } else {
    Wait(0.5);  // the intro, or a scene on its way
  }
}

bool AutoplayChild::Play() {
  if (!Launch()) return false;
  while (!TimeUp() && !GameDriver::Stopped()) {
    Observe();
    ReportMemory();
    // The session ends in the room (a child closes the app from there, or the mini-game has ended).
    if (playSeconds_ >= sessionEnds_ && SceneName() == "Game") {
      Relaunch(AwayTime());
      continue;
    }
    Step();
  }
  // Catches what the last step brought, and must come before Quit while the room can still be
  // read.
  Observe();
  if (GameApp::Running()) GameApp::Quit();
  Summary();
  return true;
}

// --- Diary ---------------------------------------------------------------------------------------

std::string AutoplayChild::Source() const {
  // An action explains what appears within 20 seconds of it; after that the source is just the
  // room.
  return playSeconds_ - lastSourceAt_ < 20 ? lastSource_ : "room";
}

void AutoplayChild::Got(const std::string& what, const std::string& name, const std::string& source) {
  char minute[32];
  std::snprintf(minute, sizeof minute, "%.1f", Minute());
  out_ << minute << " min: " << what << " " << name << " (" << (source.empty() ? Source() : source) << ")\n" << std::flush;
}

void AutoplayChild::Observe() {
  World* w = World::instance;
  if (!w || SceneName() != "Game" || !World::inGame) return;
  auto note = [this](std::set<std::string>& seen, const char* what, const std::string& name, const char* source = "") {
    // insert reports success only for a new name, so repeated looks stay silent.
    if (seen.insert(name).second) Got(what, name, source);
  };
  // A kind is met when it hatches; the line tells how its egg came.
  auto hatched = [&](AnimalTypes type) {
    const std::string kind(AnimalTypeName(type));
    auto egg = eggSources_.find(kind);
    note(kinds_, "kind", kind, egg != eggSources_.end() ? egg->second.c_str() : "");
  };
  for (eng::GameObject* o : RoomObjects("AnimalBaby"))
    if (auto* b = o->GetComponent<AnimalBabyBehaviour>(); b && b->data.type != AnimalTypes::None) {
      // emplace keeps the first source noted for a kind. It must precede the hatched call, which
      // looks that source up.
      eggSources_.emplace(std::string(AnimalTypeName(b->data.type)), Source());
      if (b->type != AnimalLifeTypes::Egg) hatched(b->data.type);
    }
  for (eng::GameObject* o : RoomObjects("Animal_"))
    if (auto* a = o->GetComponent<AnimalBehaviour>(); a && a->data.type != AnimalTypes::None) hatched(a->data.type);
  static const std::vector<std::string> toyNames = [] {
    std::vector<std::string> names = World::ToyTemplateNames();
    names.push_back(World::instance->templateSwing);
    names.push_back("ToyClothesRack");
    return names;
  }();
  for (eng::GameObject* o : RoomObjects("Toy"))
    if (std::find(toyNames.begin(), toyNames.end(), o->name) != toyNames.end()) note(toys_, "toy", o->name.substr(3));
  for (eng::GameObject* o : RoomObjects("Bed")) note(beds_, "bed", o->name);
  for (eng::GameObject* o : RoomObjects("MatchingMachine")) note(extras_, "machine", o->name);
  if (eng::GameObject* shelf = Shown("TrophyShelf"))
    for (const auto& t : shelf->children())
      if (t->activeInHierarchy() && t->name.starts_with("Trophy")) note(trophies_, "trophy", t->name);
  if (eng::GameObject* shelf = Shown("ItemsDisplay"))
    for (const auto& t : shelf->children())
      if (t->activeInHierarchy() && t->name.starts_with("ShelfItem_")) note(ornaments_, "ornament", t->name.substr(10));
  if (Shown("uiGamesList"))
    for (const char* g : {"Jumper", "Drawing", "Basketball", "Postcard"})
      if (Shown(std::string("Game") + g) && !Shown(std::string("Locked") + g)) note(games_, "game", g, "unlocked");

  const int coins = ShownCoins();
  if (coins >= 0) {
    // Only rises count, and spending just lowers the baseline: readings of 50, 80, 30, 45 add 30
    // and 15. A reading of -1 leaves the baseline alone.
    if (lastCoins_ >= 0 && coins > lastCoins_) coinsEarned_ += coins - lastCoins_;
    lastCoins_ = coins;
  }
}

namespace {
// The process's peak resident set (VmHWM) in kB, where the system tells it; -1 elsewhere.
long PeakResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::strtol(line.c_str() + 6, nullptr, 10);
  // Also reached when the status file cannot be opened, as getline then fails at once.
  return -1;
}
}  // namespace

void AutoplayChild::ReportMemory() {
  if (playSeconds_ < nextMemoryReport_) return;
  // Stepping from the previous mark, not from now, keeps the reports on whole hours of play.
  nextMemoryReport_ += 3600;
  const long kb = PeakResidentKb();
  if (kb >= 0)
    eng::Log::Info("Autoplay: " + std::to_string(static_cast<long>(Minute())) + " minutes of play, peak memory " +
                   std::to_string(kb) + " kB");
}

void AutoplayChild::Summary() {
  char line[160];
  std::snprintf(line, sizeof line, "autoplay: %.0f minutes, %zu kinds, %zu toys, %zu beds, %d games played, %lld coins earned",
                Minute(), kinds_.size(), toys_.size(), beds_.size(), gamesPlayed_, static_cast<long long>(coinsEarned_));
  out_ << line << "\n" << std::flush;
}

}  // namespace Pelkin
