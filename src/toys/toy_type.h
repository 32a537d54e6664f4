#pragma once
// The fifteen toy kinds. Their names are store keys (ownership and position), so they never change.
#include <optional>
#include <string_view>

namespace Pelkin {

enum class ToyType {
  Plane = 0,
  Treadmill = 1,
  Skate = 2,
  Trampoline = 3,
  Slide = 4,
  Cannon = 5,
  RockingHorse = 6,
  Ball = 7,
  Owl = 8,
  Box = 9,
  Seesaw = 10,
  BallPit = 11,
  Xylophone = 12,
  Drums = 13,
  ClothesRack = 14,
};
inline constexpr int kToyTypeCount = 15;

std::string_view ToyTypeName(ToyType type);
// The kind named `name` exactly, or none.
std::optional<ToyType> ToyTypeFromName(std::string_view name);

}  // namespace Pelkin
