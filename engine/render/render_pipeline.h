#pragma once
// What gets drawn each frame: every enabled camera draws the world renderers on its layers, back
// to front (sorting order, then depth: larger z first), then the screen layers (user-interface
// canvases, overlays) are drawn by their order on top.
//
// So that nearer objects cover farther ones, everything standing in a scene keeps sorting order 0
// and depth decides; parts of one object are told apart by small z offsets. Other orders are for
// bands: below 0 the scenery behind everything, above 0 world-space overlays that must stay
// readable over any object (thought bubbles, countdowns).
#include <vector>

#include "engine/core/component.h"

namespace eng {

class Camera;

// Base of everything drawn in world space (sprites, shapes, world text, skeletons, particles).
// Registers itself with the pipeline while enabled.
class WorldRenderer : public Component {
 public:
  int sortingOrder = 0;
  // Larger is drawn later (on top) at equal sorting order when depths tie.
  virtual void DrawWorld(const Camera& camera) = 0;
  // Depth used for sorting; the object's world z by default.
  virtual float SortDepth() const;
  void OnEnable() override;
  void OnDisable() override;
};

class ScreenLayer {
 public:
  virtual ~ScreenLayer() = default;
  virtual int ScreenOrder() const = 0;
  virtual void DrawScreen() = 0;
};

class RenderPipeline {
 public:
  static void Add(WorldRenderer* r);
  static void Remove(WorldRenderer* r);
  static void AddScreenLayer(ScreenLayer* layer);
  static void RemoveScreenLayer(ScreenLayer* layer);
  static void AddCamera(Camera* c);
  static void RemoveCamera(Camera* c);
  static const std::vector<Camera*>& Cameras();
  // Draws the whole frame into the backend's target (does not present).
  static void RenderFrame();
};

}  // namespace eng
