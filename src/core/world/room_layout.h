#pragma once
// Tunable geometry of the room (assets/room/room_layout.json), read once at start-up.
#include <string>
#include <vector>

namespace Pelkin {

struct RoomLayout {
  float cameraY = 2.5f, cameraZ = -10;
  float orthographicSize = 5;
  // The floor is a plane seen from the front: its height rises with depth.
  float floorFrontY = -1.6f;  // y at z = 0
  float floorSlope = 0.64f;   // dy per unit of z
  float backWallZ = 5;
  float floorBottomY = -2.6f;  // lower edge of the drawn floor
  float wallTopY = 8;
  float floorTileWidth = 24;
  // The invisible bounds that keep bodies in the room: a side wall's inner face stands this far
  // inside the room's end (where its picture meets the back wall), and the front bound's face at
  // this depth, so a standing animal's body never reaches past the walls or off the floor's front.
  float wallInnerInset = 1.5f;
  float frontBoundZ = -0.6f;
  float eggWidth = 1.1f, eggHeight = 1.4f;
  std::vector<float> eggPositions = {0, 3, -3, 6, -6, 9, -9};  // x of new eggs, preferred first
  // Seconds an egg takes to hatch, by the animal's id (order of acquisition): one per kind.
  std::vector<float> timersEggHatch = {10,   60,   120,  180,  300,  300,  600,  600,  900,
                                       900,  1200, 1200, 1800, 1800, 2400, 2400, 3600, 3600};

  template <class V>
  void Visit(V& v) {
    v.Field("cameraY", cameraY);
    v.Field("cameraZ", cameraZ);
    v.Field("orthographicSize", orthographicSize);
    v.Field("floorFrontY", floorFrontY);
    v.Field("floorSlope", floorSlope);
    v.Field("backWallZ", backWallZ);
    v.Field("floorBottomY", floorBottomY);
    v.Field("wallTopY", wallTopY);
    v.Field("floorTileWidth", floorTileWidth);
    v.Field("wallInnerInset", wallInnerInset);
    v.Field("frontBoundZ", frontBoundZ);
    v.Field("eggWidth", eggWidth);
    v.Field("eggHeight", eggHeight);
    v.List("eggPositions", eggPositions);
    v.List("timersEggHatch", timersEggHatch);
  }

  // Loaded on first use; a missing or malformed file logs and keeps these defaults.
  static const RoomLayout& Get();
  float FloorY(float z) const { return floorFrontY + floorSlope * z; }
};

}  // namespace Pelkin
