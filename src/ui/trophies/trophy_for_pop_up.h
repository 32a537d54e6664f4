#pragma once
// The newest trophy's picture in a result popup. Once the last trophy has been shown it is never
// shown again ("AllTrophiesCollected").
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Image;
}

namespace Pelkin {

class TrophyForPopUp : public eng::Component {
 public:
  const char* TypeName() const override { return "TrophyForPopUp"; }

  std::vector<std::string> trophies;  // pictures, one per trophy in winning order
  eng::Ref<eng::Image> trophy;

  // Call whenever the picture is shown.
  void SetTrophyImage();
};

}  // namespace Pelkin
