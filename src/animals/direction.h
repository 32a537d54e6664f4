#pragma once
// The side an animal faces or turns to.
namespace Pelkin {

enum class Direction { Right = 0, Left = 1 };

}  // namespace Pelkin
