#pragma once
// The named layers of the game, in one place. An object's layer is GameObject::layer (0 to 31);
// queries select layers with a LayerMask.

namespace eng {

struct Layers {
  static constexpr int Default = 0;
  static constexpr int TransparentFX = 1;
  // Left out of queries that use the default mask (LayerMask::DefaultRaycastLayers).
  static constexpr int IgnoreRaycast = 2;
  static constexpr int UI = 5;
  // The room's floor and shell: the floor-height ray and the animals' grounding test look here.
  static constexpr int Ground = 8;
  static constexpr int kCount = 32;
};

}  // namespace eng
