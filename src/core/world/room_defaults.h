#pragma once
// The room's defaults: the initial values of World's template, effect and geometry fields, and
// what code outside the room uses when no room is loaded (a mini-game scene, a test fixture).
// One home each, so a changed default cannot diverge between World and its fallbacks.
#include "engine/physics/layer_mask.h"
#include "engine/physics/layers.h"

namespace Pelkin::RoomDefaults {

// Templates.
inline constexpr const char* kTemplateAnimalBaby = "AnimalBaby";  // egg and newborn
inline constexpr const char* kTemplateAnimal = "Animal";          // adult
inline constexpr const char* kTemplateMatchingMachine = "MatchingMachine";
inline constexpr const char* kSkeletonData = "skeletons/animal.json";  // every animal kind's skeleton

// Effects.
inline constexpr const char* kPoofFx = "effects/poof.json";              // trash and puffs disappearing
inline constexpr const char* kStarExplodeFx = "effects/star_burst.json";  // a burst of stars
inline constexpr const char* kToyInteractFx = "effects/toy_interact.json";  // above a tapped rider

// Geometry: half-widths of a room before its contents widen it (world units).
inline constexpr float kRoomWidthLeft = 20;
inline constexpr float kRoomWidthRight = 20;
// Layers the floor-height ray hits.
inline constexpr eng::LayerMask kGroundMask = eng::LayerMask::Of({eng::Layers::Ground});

}  // namespace Pelkin::RoomDefaults
