/*
 * Turns a ToyType into its name and back from a single table, whose order must follow the enum's
 * values.
 */
#include "src/toys/toy_type.h"

#include <array>

namespace Pelkin {

std::string_view ToyTypeName(ToyType type) {
  static constexpr std::array<std::string_view, kToyTypeCount> kNames = {
      "Plane", "Treadmill", "Skate", "Trampoline", "Slide", "Cannon", "RockingHorse", "Ball",
      "Owl", "Box", "Seesaw", "BallPit", "Xylophone", "Drums", "ClothesRack"};
  const int i = static_cast<int>(type);
  // A value outside 0 to 14 gives an empty view instead of reading past the table.
  return i >= 0 && i < kToyTypeCount ? kNames[static_cast<size_t>(i)] : std::string_view{};
}

std::optional<ToyType> ToyTypeFromName(std::string_view name) {
  for (int i = 0; i < kToyTypeCount; ++i)
    if (ToyTypeName(static_cast<ToyType>(i)) == name) return static_cast<ToyType>(i);
  return std::nullopt;
}

}  // namespace Pelkin
