#pragma once
// A set of layers for physics queries: bit i stands for layer i (GameObject::layer, 0 to 31).
#include <cstdint>
#include <initializer_list>

#include "engine/physics/layers.h"

namespace eng {

struct LayerMask {
  uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t bits) : value(bits) {}
  static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask Nothing() { return LayerMask(0); }
  // The mask of exactly these layers; layers outside 0..31 are ignored.
  static constexpr LayerMask Of(std::initializer_list<int> layers) {
    LayerMask m;
    for (int l : layers) m = m.With(l);
    return m;
  }
  // Every layer but IgnoreRaycast: what queries look at unless told otherwise.
  static constexpr LayerMask DefaultRaycastLayers() { return Everything().Without(Layers::IgnoreRaycast); }

  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < Layers::kCount && ((value >> layer) & 1u) != 0;
  }
  constexpr LayerMask With(int layer) const {
    return layer >= 0 && layer < Layers::kCount ? LayerMask(value | (1u << layer)) : *this;
  }
  constexpr LayerMask Without(int layer) const {
    return layer >= 0 && layer < Layers::kCount ? LayerMask(value & ~(1u << layer)) : *this;
  }
  constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace eng
