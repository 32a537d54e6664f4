#pragma once
// A basketball trophy level and whether it was won.
namespace Pelkin {

struct TrophyData {
  int level = 0;
  bool owned = false;
};

}  // namespace Pelkin
