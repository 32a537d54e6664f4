#pragma once
// The jumper's backdrop: the sky gradient behind everything and picture layers that scroll slower
// than the tower (parallax). Both follow the altitude, camera y + repositionDistance × chunkIndex,
// so the world shift never shows.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/render_pipeline.h"

namespace eng {
class GameObject;
class Camera;
}  // namespace eng

namespace Pelkin {

struct BackgroundLayer {
  float distance = 0.5f;        // share of the climb the layer moves along with (0 = far away)
  float distanceFromCam = 25;   // depth behind the tower
  float height = 20;            // world units of one tile
  float baseY = 0;              // altitude of the first tile's centre
  bool repeat = true;           // tiles over and over; otherwise one picture that sinks away
  std::vector<eng::Ref<eng::GameObject>> tiles;
};

class BackgroundChunk : public eng::Component {
 public:
  const char* TypeName() const override { return "BackgroundChunk"; }
  std::vector<BackgroundLayer> layers;
  void LateUpdate() override;
};

// Fills the view with the sky: the gradient's colour at 0.0001 × (altitude ± 2 × orthographic
// size), the lower altitude at the bottom of the view.
class SkyGradient : public eng::WorldRenderer {
 public:
  const char* TypeName() const override { return "SkyGradient"; }
  void DescribeFields(eng::FieldSink& out) const override;
  float skyGradientMultiplier = 0.0001f;
  float skyHeightMultiplier = 2;
  eng::Color topColor, bottomColor;
  void LateUpdate() override;
  void DrawWorld(const eng::Camera& camera) override;
  float SortDepth() const override { return 1e6f; }
};

}  // namespace Pelkin
