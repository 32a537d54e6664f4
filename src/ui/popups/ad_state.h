#pragma once
// Progress of a popup's rewarded video.
namespace Pelkin {

enum class AdState {
  None = 0,
  Show = 1,      // watched to the end; the reward is due
  Complete = 2,  // the reward was granted
};

}  // namespace Pelkin
