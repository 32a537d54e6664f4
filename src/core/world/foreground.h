#pragma once
// Builds the room's shell: the floor running back to the back wall, the darker side pieces beyond
// the side walls, the side walls themselves (placed by World::ExtendRoom), and the invisible boxes
// that keep thrown things inside. The camera looks straight along z, so the floor is drawn as a
// strip whose height rises with depth (RoomLayout::FloorY); pictures are tiled along x and re-tiled
// whenever the room grows, so the floor never ends inside the view.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Pelkin {

class World;

class Foreground : public eng::Component {
 public:
  const char* TypeName() const override { return "Foreground"; }
  void DescribeFields(eng::FieldSink& out) const override;

  float sceneLength = 3;      // the floor is 10 × sceneLength units long on each side of the centre
  float sceneDepth = 0.5f;    // the back wall stands at z = 10 × sceneDepth
  float sideWallAngle = 10;   // degrees the side walls lean in from the view axis

  // Builds the ground, the boundary boxes and the side walls into `world` and sizes the room; the
  // room scene calls it once.
  void Build(World& world);
  void LateUpdate() override;

 private:
  void Retile(float left, float right);
  void BuildColliders();
  // Puts the side bounds' inner faces at the side walls of a room spanning -left to right, and
  // makes the boxes along the room span it.
  void PlaceSideBounds(float left, float right);

  eng::Ref<eng::GameObject> tiles_;
  eng::Ref<eng::GameObject> leftBound_, rightBound_;
  std::vector<eng::Ref<eng::GameObject>> spans_;  // the ground, back and front boxes, across the room
  float tiledLeft_ = 0, tiledRight_ = 0;
};

}  // namespace Pelkin
