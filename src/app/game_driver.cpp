/*
 * Finds objects by name or path, queues finger events on the engine's input, runs game frames and
 * writes the game's state as JSON. Down, Move and Up queue an event and return, so frames have to
 * run before the game can react; Tap runs its own. Seconds and WaitFor turn a duration into a
 * number of frames of the launch options' dt, and the frame loops give up early once Stopped is
 * true.
 */
#include "src/app/game_driver.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/culture.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/wall_clock.h"
#include "engine/platform/backend.h"
#include "engine/platform/files.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "src/app/game_app.h"
#include "src/core/store/saved_data.h"

namespace Pelkin {
namespace {
// The last queued position of each finger, kept because Up is given no position of its own.
eng::Vec2 g_lastFinger[eng::Input::kMaxFingers + 1];

// Finger numbers outside the range share the last slot, so the index stays inside the array.
eng::Vec2& LastPos(int finger) {
  return g_lastFinger[finger >= 0 && finger <= eng::Input::kMaxFingers ? finger : eng::Input::kMaxFingers];
}

// A name matches objects of that name; a path ("uiMenu/PlayButton") matches the object at that path
// from a scene root or at the end of a longer path, so callers need not spell out every parent.
bool Matches(const eng::GameObject& o, std::string_view query) {
  if (query.find('/') == std::string_view::npos) return o.name == query;
  const std::string path = o.Path();
  if (path == query) return true;
  // The character before the matched end must be a slash, so "Menu/Play" does not match
  // "uiMenu/Play": the character there is 'i'. The size test comes first, since the index would
  // otherwise wrap below zero.
  return path.size() > query.size() && path.ends_with(query) && path[path.size() - query.size() - 1] == '/';
}

// The first match in tree order that is active in its hierarchy, else the first inactive one.
eng::GameObject* FindIn(const eng::Scene& scene, std::string_view query) {
  eng::GameObject* active = nullptr;
  eng::GameObject* inactive = nullptr;
  // A destroyed object is skipped with its whole subtree. Once an active match is set, the calls
  // still to come return at once.
  std::function<void(const eng::GameObject&)> walk = [&](const eng::GameObject& o) {
    if (active || o.isDestroyed()) return;
    if (Matches(o, query)) {
      if (o.activeInHierarchy()) {
        active = const_cast<eng::GameObject*>(&o);
        return;
      }
      // The walk goes on after an inactive match, because an active one later in the tree is
      // preferred.
      if (!inactive) inactive = const_cast<eng::GameObject*>(&o);
    }
    for (const auto& c : o.children()) walk(*c);
  };
  for (const auto& r : scene.roots()) walk(*r);
  return active ? active : inactive;
}

// Looks at the object itself and then at each parent. The answer decides whether ScreenPointOf
// reads a rectangle or projects a world position.
bool UnderCanvas(const eng::GameObject& o) {
  for (const eng::GameObject* p = &o; p; p = p->parent())
    if (p->GetComponent<eng::Canvas>()) return true;
  return false;
}

// Collects a component's described fields into a JSON object held by reference, which must outlive
// the sink. A name added twice keeps the later value.
class JsonFields : public eng::FieldSink {
 public:
  explicit JsonFields(nlohmann::json& j) : j_(j) {}
  // JSON has no NaN or infinity, so such values are written as null.
  void Add(std::string_view n, double v) override { j_[std::string(n)] = std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(nullptr); }
  void Add(std::string_view n, int64_t v) override { j_[std::string(n)] = v; }
  void Add(std::string_view n, bool v) override { j_[std::string(n)] = v; }
  void Add(std::string_view n, std::string_view v) override { j_[std::string(n)] = std::string(v); }
  void Add(std::string_view n, eng::Vec3 v) override { j_[std::string(n)] = {v.x, v.y, v.z}; }

 private:
  nlohmann::json& j_;
};

// Appends the object and then its children to one flat array, parents first. The tree can be read
// back from "path" alone, as nothing is nested.
void DumpObject(const eng::GameObject& o, nlohmann::json& out) {
  if (o.isDestroyed()) return;
  nlohmann::json j;
  j["path"] = o.Path();
  j["name"] = o.name;
  j["active"] = o.activeInHierarchy();
  eng::Vec3 p = o.transform().position();
  j["position"] = {p.x, p.y, p.z};
  nlohmann::json comps = nlohmann::json::object();
  for (const auto& c : o.components()) {
    nlohmann::json fields = nlohmann::json::object();
    JsonFields sink(fields);
    fields["enabled"] = c->enabled();
    c->DescribeFields(sink);
    // Keyed by type name, so there is one entry for each component type on the object.
    comps[c->TypeName()] = std::move(fields);
  }
  j["components"] = std::move(comps);
  out.push_back(std::move(j));
  for (const auto& c : o.children()) DumpObject(*c, out);
}
}  // namespace

eng::GameObject* GameDriver::Find(std::string_view nameOrPath) {
  if (nameOrPath.empty()) return nullptr;
  eng::GameObject* inScene = nullptr;
  if (eng::Scene* s = eng::SceneManager::Active()) inScene = FindIn(*s, nameOrPath);
  if (inScene && inScene->activeInHierarchy()) return inScene;
  eng::GameObject* persistent = FindIn(eng::SceneManager::Persistent(), nameOrPath);
  if (persistent && persistent->activeInHierarchy()) return persistent;
  // No match is active here, so an inactive one from the scene goes before an inactive persistent
  // one; null when neither exists.
  return inScene ? inScene : persistent;
}

std::optional<eng::Vec2> GameDriver::WorldToScreen(eng::Vec3 world) {
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return std::nullopt;
  return cam->WorldToScreen(world);
}

std::optional<eng::Vec2> GameDriver::ScreenPointOf(const eng::GameObject& object) {
  // Elements under a canvas need no camera, so they have a screen point even in a scene without
  // one.
  if (UnderCanvas(object)) return eng::RectTransform::ScreenRectOf(object).Center();
  return WorldToScreen(object.transform().position());
}

// The stop test runs before each frame: a quit request that arrives during a frame lets that frame
// finish and drops the rest. Zero or a negative n runs nothing.
void GameDriver::Frames(int n) {
  for (int i = 0; i < n && !Stopped(); ++i) GameApp::Frame(GameApp::Options().dt);
}

bool GameDriver::Stopped() { return !GameApp::Running() || eng::Engine::QuitRequested(); }

void GameDriver::Seconds(double seconds) {
  // A started frame counts as a whole one. The small subtraction absorbs rounding in dt: with dt
  // 0.02, 0.5 seconds divides to about 25.0000006, which would otherwise round up to 26 frames
  // instead of 25.
  int n = static_cast<int>(std::ceil(seconds / GameApp::Options().dt - 1e-6));
  Frames(n);
}

bool GameDriver::WaitFor(std::string_view nameOrPath, double maxSeconds) {
  const int maxFrames = static_cast<int>(std::ceil(maxSeconds / GameApp::Options().dt - 1e-6));
  // There is one check more than there are frames: with maxFrames 3 it checks, runs a frame three
  // times over, and checks once more. With a limit of 0 an object that is already active still
  // counts as found.
  for (int i = 0;; ++i) {
    // Find also returns inactive matches, so the active test is needed here.
    if (eng::GameObject* o = Find(nameOrPath); o && o->activeInHierarchy()) return true;
    if (i >= maxFrames || Stopped()) return false;
    GameApp::Frame(GameApp::Options().dt);
  }
}

void GameDriver::Down(int finger, eng::Vec2 p) {
  LastPos(finger) = p;
  eng::Input::QueueDown(finger, p);
}

void GameDriver::Move(int finger, eng::Vec2 p) {
  LastPos(finger) = p;
  eng::Input::QueueMove(finger, p);
}

// Releases the finger where Down or Move last put it.
void GameDriver::Up(int finger) { eng::Input::QueueUp(finger, LastPos(finger)); }

void GameDriver::Tap(eng::Vec2 p) {
  Down(0, p);
  Frames(1);
  Up(0);
  Frames(1);  // the release is seen, so a following step starts from no finger down
}

void GameDriver::Clock(double seconds) { eng::WallClock::Advance(seconds); }

bool GameDriver::Screenshot(const std::string& path) { return eng::Backend::SavePng(path); }

std::string GameDriver::DumpJson() {
  nlohmann::json j;
  j["frame"] = eng::Time::frameCount;
  j["time"] = eng::Time::time;
  j["wallClock"] = eng::Culture::FormatGeneral(eng::WallClock::NowLocal());
  j["wallClockUnix"] = eng::WallClock::NowUnixSeconds();
  eng::Scene* s = eng::SceneManager::Active();
  // Without an active scene the name is empty and the index is -1; the persistent objects are
  // dumped all the same.
  j["scene"] = s ? s->name() : "";
  j["sceneIndex"] = s ? s->index() : -1;
  nlohmann::json objects = nlohmann::json::array();
  for (const auto& r : eng::SceneManager::Persistent().roots()) DumpObject(*r, objects);
  if (s)
    for (const auto& r : s->roots()) DumpObject(*r, objects);
  j["objects"] = std::move(objects);
  nlohmann::json store = nlohmann::json::object();
  for (const auto& [k, v] : SavedData::pairs()) store[k] = v;
  j["store"] = std::move(store);
  // Store texts are not guaranteed UTF-8 (a player's data); replace rather than throw.
  return j.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
}

bool GameDriver::WriteDump(const std::string& path) { return eng::Files::WriteAtomic(path, DumpJson(), false); }

}  // namespace Pelkin
