#pragma once
// Scenes by number. A scene is built by code from a registered builder; loading replaces the
// active scene at the end of the frame, keeping objects marked to survive. A background load
// first preloads the scene's resources a few per frame, then waits until its activation is
// allowed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Scene;

struct SceneDef {
  int index = 0;
  std::string name;
  std::function<void(Scene&)> build;
  std::vector<std::string> preload;  // resource paths loaded before the scene is built
};

// Progress runs 0 to 0.9 while loading, stays at 0.9 until activation is allowed, and is 1 once
// the scene has replaced the old one (then isDone).
struct AsyncSceneLoad {
  int index = -1;
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
  size_t preloaded = 0;
};

class SceneManager {
 public:
  static void Register(SceneDef def);
  static bool IsRegistered(int index);
  static void LoadScene(int index);
  static std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int index);

  // The scene the game plays in, and the holder of objects that survive scene loads.
  static Scene* Active();
  static Scene& Persistent();
  // Number of scene loads completed (tests wait on it).
  static int LoadCount();

  // Installed by the renderer: loads one resource into its cache (textures, fonts, sounds).
  static void SetPreloader(std::function<void(const std::string&)> preload);
  // Resources preloaded per frame during a background load.
  static constexpr size_t kPreloadPerFrame = 4;

  // Engine internals: advance background loads (each frame) and switch scenes (end of frame).
  static void AdvanceBackgroundLoads();
  static void ApplyPendingLoad();
  // Destroys every scene and surviving object (engine shutdown, tests).
  static void UnloadAll();
};

}  // namespace eng
