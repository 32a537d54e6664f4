#pragma once
// Which 2D contact event a CollisionBase reports.
namespace Pelkin {

enum class DetectionType { Entry = 0, Exit = 1, Stay = 2 };

}  // namespace Pelkin
