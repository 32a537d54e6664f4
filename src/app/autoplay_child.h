#pragma once
// The simulated child of --autoplay: its eyes (what the scene shows), its fingers (the script
// runner's down/move/up path), its habits in the room and in each mini-game, and its diary of new
// things. Internal to src/app/autoplay*.cpp.
#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "src/app/launch_options.h"

namespace eng {
class GameObject;
}

namespace Pelkin {

class AnimalBehaviour;

class AutoplayChild {
 public:
  AutoplayChild(const LaunchOptions& options, std::ostream& out);
  // Plays until the minutes of play are used up; false when the game could not be launched.
  bool Play();

 private:
  // --- Time ---
  double Minute() const { return playSeconds_ / 60; }
  bool TimeUp() const { return playSeconds_ >= options_.autoplayMinutes * 60; }
  void Wait(double seconds);  // frames of play (the child watches)
  void Frames(int n);

  // --- Fingers ---
  void Tap(eng::Vec2 p);
  // Finger down at `from`, a slide to `to` in `steps` frames, a short hold, and up.
  void Drag(eng::Vec2 from, eng::Vec2 to, int steps = 10);
  bool TapObject(std::string_view nameOrPath);
  void BackKey();

  // --- Eyes ---
  static eng::GameObject* Shown(std::string_view nameOrPath);  // found and active
  static std::optional<eng::Vec2> OnScreen(const eng::GameObject& o, eng::Vec3 lift = {});
  static std::string SceneName();
  static int ShownCoins();  // the room's coin bar as drawn; -1 when it is not shown
  // Direct children of the room's GameParent that are active, whose name starts with `prefix`.
  static std::vector<eng::GameObject*> RoomObjects(std::string_view prefix);

  // --- Session ---
  bool Launch();
  void Relaunch(double awaySeconds);
  double AwayTime();
  bool DismissOverlays();
  void Step();

  // --- Room habits (autoplay_room.cpp) ---
  void RoomStep();
  bool EnterFromMenu();
  bool CareForBabies();
  bool FeedHungryAdult();
  bool CollectGiftsAndTrash();
  bool UseMachine();
  bool PutAdultOnToyOrBed();
  bool ThrowLooseToy();
  bool VisitShop();
  bool OpenGames();
  void Wander();
  // Scrolls the room with the arrow buttons until world x is in view; false if it never came.
  bool ScrollTo(float worldX);
  bool ReachAndTap(eng::GameObject& o, eng::Vec3 lift);
  // A target tapped this often without going away is left alone for a while (something stands
  // in front of it); the count of each target, and when it was last reset.
  bool TooOften(const eng::GameObject& o);
  std::map<const eng::GameObject*, std::pair<int, double>> tries_;
  std::vector<AnimalBehaviour*> FreeAdults() const;
  // Carries an animal to a drop target (a pod, a toy's or bed's Visuals), scrolling and setting it
  // down on the way when both are not on screen at once; false when it lost it.
  bool CarryTo(AnimalBehaviour& animal, eng::GameObject& target);

  // --- Mini-games (autoplay_games.cpp) ---
  void PlayMiniGame();
  bool FinishResult();  // taps home on a shown win or lose popup; true when one was shown
  void JumperMove();
  void DrawingMove();
  void BasketballMove();
  void PostcardMove();

  // --- Diary ---
  void Observe();
  void Got(const std::string& what, const std::string& name, const std::string& source = "");
  void Did(const char* source) { lastSource_ = source, lastSourceAt_ = playSeconds_; }
  std::string Source() const;
  void Summary();
  // Logs the peak resident memory after each hour of play (for soaks).
  void ReportMemory();

  LaunchOptions options_;
  std::ostream& out_;
  std::mt19937_64 rng_;
  double playSeconds_ = 0;
  double sessionEnds_ = 0;  // play seconds at which this session ends
  double nextShop_ = 60, nextGames_ = 90, nextMachine_ = 0, nextToy_ = 20, nextWander_ = 30;
  double gameStarted_ = 0;  // play seconds when the current mini-game scene began
  std::string lastSource_ = "start";  // what the first launch shows is the start's
  double lastSourceAt_ = 0;
  double nextMemoryReport_ = 3600;
  bool gameCounted_ = false;  // the current mini-game's result has been counted
  std::string playingScene_;

  std::map<std::string, std::string> eggSources_;  // kind -> how its egg came, until it hatches
  std::set<std::string> kinds_, toys_, beds_, games_, trophies_, ornaments_, extras_;
  std::map<std::string, int> timesPlayed_;
  int gamesPlayed_ = 0;
  int64_t coinsEarned_ = 0;
  int lastCoins_ = -1;
};

}  // namespace Pelkin
